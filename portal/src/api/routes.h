#pragma once

#include "http/router.h"

namespace veltan::portal {

struct PortalContext;

// Each area of the API registers its own handlers, all under /api.
void registerAuthRoutes(Router& server, PortalContext& context);
void registerSummaryRoutes(Router& server, PortalContext& context);
void registerPublicationRoutes(Router& server, PortalContext& context);
void registerImageRoutes(Router& server, PortalContext& context);
void registerEmployeeRoutes(Router& server, PortalContext& context);
void registerDepartmentRoutes(Router& server, PortalContext& context);
void registerFileRoutes(Router& server, PortalContext& context);
void registerSearchRoutes(Router& server, PortalContext& context);

} // namespace veltan::portal
