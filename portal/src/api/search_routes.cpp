/*
 * Handles GET /api/search: it signs the caller in, reads the scope and the query, checks and
 * case-folds the query, and answers with a flat array of hits from `KeptSearch`.
 */
#include "api/portal_context.h"
#include "api/routes.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "text/text_fold.h"
#include "text/utf8.h"

namespace veltan::portal {

namespace {

// Applies to each kind separately, so a search over the three kinds returns up to 150 hits.
constexpr int kResultsPerKind = 50;
// Counted in code points, not bytes: 200 Cyrillic letters pass although they take 400 bytes.
constexpr std::size_t kQueryMaxChars = 200;

SearchScope scopeOf(const std::string& type) {
    if (type.empty() || type == "all") {
        return SearchScope::All;
    }
    if (type == "employee") {
        return SearchScope::Employees;
    }
    if (type == "news") {
        return SearchScope::News;
    }
    if (type == "knowledge") {
        return SearchScope::Articles;
    }
    throw badRequest("Неизвестный тип поиска: допустимы all, employee, news и knowledge");
}

// For "  ab " `first` is 2 and `last` is 3, which gives two characters from position 2. A text of
// nothing but whitespace gives an empty string.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

void registerSearchRoutes(Router& server, PortalContext& context) {
    server.Get("/api/search", [&context](const Request& request, Response& response) {
        const Caller caller = context.authenticator.requireCaller(request);
        const SearchScope scope = scopeOf(request.param("type"));
        const std::string query = trimmed(request.param("q"));
        // UTF-8 is checked first, so the later checks run only on well-formed text. Trimming came
        // before, so outer spaces do not count towards the limit.
        if (!isValidUtf8(query) || hasControlCharacters(query, false) ||
            codePointCount(query) > kQueryMaxChars) {
            throw badRequest("Поисковый запрос должен быть текстом до 200 символов");
        }
        nlohmann::json results = nlohmann::json::array();
        // An empty query answers []. Passed on, it would match every text, since an empty string
        // is found everywhere.
        if (!query.empty()) {
            for (const SearchHit& hit :
                 context.search.search(foldCase(query), scope, kResultsPerKind, caller.seen)) {
                results.push_back({{"id", hit.id},
                                   {"type", hit.type},
                                   {"title", hit.title},
                                   {"content", hit.content}});
            }
        }
        sendJson(response, results);
    });
}

} // namespace veltan::portal
