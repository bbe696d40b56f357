/*
 * Serves the main page summary and the version check. The summary is not built per request: a
 * builder registered under KeptAnswerKind::Main produces the JSON text together with the time at
 * which it goes out of date, and the GET handler only identifies the caller and sends the kept
 * text. The version reply is small and is put together on each request.
 */
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "http/json_reply.h"
#include "text/clock.h"

#include <algorithm>
#include <limits>

namespace veltan::portal {

namespace {

// The LL suffix matters: 2,592,000,000 ms does not fit a 32-bit int.
constexpr Millis kRecentWindowMs = 30LL * 24 * 60 * 60 * 1000;
constexpr int kRecentPerKind = 10;
constexpr const char* kPortalVersion = "1.0.0";

// The answer stays the same until a write, or until the oldest item it lists is older than the
// window: nothing else leaves it, and nothing enters it without a write.
Millis firstLeavingTheWindow(const RecentAdditions& recent) {
    // Starts one window below the maximum because the caller adds the window back. With four empty
    // lists the sum is exactly the maximum, so time alone does not outdate the answer, and the
    // addition cannot overflow.
    Millis oldest = std::numeric_limits<Millis>::max() - kRecentWindowMs;
    for (const auto* items :
         {&recent.employees, &recent.departments, &recent.news, &recent.articles}) {
        for (const RecentItem& item : *items) {
            oldest = std::min(oldest, item.createdAt);
        }
    }
    return oldest;
}

} // namespace

void registerSummaryRoutes(Router& server, PortalContext& context) {
    context.keepAnswer(KeptAnswerKind::Main, [&context] {
        const PortalCounts counts = context.storage.summary.counts();
        const Millis now = currentTimeMs();
        const RecentAdditions recent =
            context.storage.summary.recentSince(now - kRecentWindowMs, kRecentPerKind);
        const nlohmann::json body = {{"counts",
                                      {{"employees", counts.employees},
                                       {"departments", counts.departments},
                                       {"news", counts.news},
                                       {"knowledge", counts.articles},
                                       {"files", counts.files}}},
                                     {"recent", recentJson(recent)}};
        std::string text;
        appendJson(text, body);
        // An item created at T leaves the list at T plus 30 days, so the oldest item listed sets
        // the expiry for the whole text.
        return BuiltAnswer{std::move(text), firstLeavingTheWindow(recent) + kRecentWindowMs};
    });
    server.Get("/api/main", [&context](const Request& request, Response& response) {
        context.sendKept(context.authenticator.requireCaller(request), request, response,
                         KeptAnswerKind::Main);
    });
    server.Get("/api/update", [&context](const Request& request, Response& response) {
        // The returned caller is dropped: a caller is required, but the reply is the same for each
        // of them.
        context.authenticator.requireCaller(request);
        sendJson(response, {{"message",
                             std::string("Установлена последняя версия портала ") + kPortalVersion},
                            {"version", kPortalVersion},
                            {"updateAvailable", false},
                            {"maxUploadBytes", context.maxUploadBytes}});
    });
}

} // namespace veltan::portal
