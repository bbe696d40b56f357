#pragma once

#include <ostream>
#include <string>

namespace veltan::portal {

struct PortalContext;

// An empty database without demo data gets one administrator, so the portal can be used at
// all. The password comes from VELTAN_ADMIN_PASSWORD; without it a random one is generated
// and shown once on the console (it is stored only as a hash).
void createFirstAdministrator(PortalContext& context, const std::string& email,
                              std::ostream& console);

} // namespace veltan::portal
