#include "api/record_json.h"
#include "api/routes.h"
#include "app/clock.h"
#include "app/portal_context.h"
#include "http/json_reply.h"

namespace veltan::portal {

namespace {

constexpr Millis kRecentWindowMs = 30LL * 24 * 60 * 60 * 1000;
constexpr int kRecentPerKind = 10;
constexpr const char* kPortalVersion = "1.0.0";

} // namespace

void registerSummaryRoutes(Router& server, PortalContext& context) {
    server.Get("/api/main", [&context](const Request& request, Response& response) {
        context.authenticator.requireCaller(request);
        const PortalCounts counts = context.storage.summary.counts();
        const RecentAdditions recent =
            context.storage.summary.recentSince(currentTimeMs() - kRecentWindowMs, kRecentPerKind);
        sendJson(response, {{"counts",
                             {{"employees", counts.employees},
                              {"departments", counts.departments},
                              {"news", counts.news},
                              {"knowledge", counts.articles},
                              {"files", counts.files}}},
                            {"recent", recentJson(recent)}});
    });
    server.Get("/api/update", [&context](const Request& request, Response& response) {
        context.authenticator.requireCaller(request);
        sendJson(response, {{"message",
                             std::string("Установлена последняя версия портала ") + kPortalVersion},
                            {"version", kPortalVersion},
                            {"updateAvailable", false}});
    });
}

} // namespace veltan::portal
