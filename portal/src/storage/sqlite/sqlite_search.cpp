#include "storage/sqlite/sqlite_people.h"
#include "storage/sqlite/sqlite_stores.h"

namespace veltan::portal::sqlite {

namespace {

void searchEmployees(Connection& c, const std::string& query, int limit,
                     std::vector<SearchHit>& hits) {
    Statement row = c.prepare("SELECT " VELTAN_PROFILE_COLUMNS " FROM profiles p"
                              " WHERE instr(p.search_text, ?) > 0 ORDER BY p.surname, p.name"
                              " LIMIT ?");
    row.bind(1, query).bind(2, std::int64_t{limit});
    while (row.step()) {
        const ProfileRecord profile = *readProfile(row, 0);
        hits.push_back(SearchHit{profile.id, "employee", fullNameOf(profile), profile.position});
    }
}

void searchPublications(Connection& c, const std::string& query, const char* kind, int limit,
                        std::vector<SearchHit>& hits) {
    Statement row = c.prepare("SELECT id, title, content FROM publications"
                              " WHERE kind = ? AND instr(search_text, ?) > 0"
                              " ORDER BY created_at DESC LIMIT ?");
    row.bind(1, kind).bind(2, query).bind(3, std::int64_t{limit});
    while (row.step()) {
        hits.push_back(SearchHit{idText(row.integer(0)), kind, row.text(1), row.text(2)});
    }
}

} // namespace

std::vector<SearchHit> SqliteSearchIndex::search(const std::string& foldedQuery, SearchScope scope,
                                                 int limitPerKind) {
    return db_.read([&](Connection& c) {
        std::vector<SearchHit> hits;
        if (scope == SearchScope::All || scope == SearchScope::Employees) {
            searchEmployees(c, foldedQuery, limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::News) {
            searchPublications(c, foldedQuery, "news", limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::Articles) {
            searchPublications(c, foldedQuery, "article", limitPerKind, hits);
        }
        return hits;
    });
}

} // namespace veltan::portal::sqlite
