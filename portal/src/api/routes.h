#pragma once

#include <httplib.h>

namespace veltan::portal {

struct PortalContext;

// Each area of the API registers its own handlers, all under /api.
void registerAuthRoutes(httplib::Server& server, PortalContext& context);
void registerSummaryRoutes(httplib::Server& server, PortalContext& context);
void registerPublicationRoutes(httplib::Server& server, PortalContext& context);
void registerImageRoutes(httplib::Server& server, PortalContext& context);
void registerEmployeeRoutes(httplib::Server& server, PortalContext& context);
void registerDepartmentRoutes(httplib::Server& server, PortalContext& context);
void registerFileRoutes(httplib::Server& server, PortalContext& context);
void registerSearchRoutes(httplib::Server& server, PortalContext& context);

} // namespace veltan::portal
