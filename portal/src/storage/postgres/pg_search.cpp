#include "storage/postgres/pg_search.h"

#include "storage/sql/sql_people.h"

namespace veltan::portal::postgres {

namespace {

// The query as a LIKE pattern that matches it anywhere, its own wildcards taken literally.
std::string containsPattern(const std::string& query) {
    std::string pattern = "%";
    for (const char c : query) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + "%";
}

void searchEmployees(sql::Connection& c, const std::string& pattern, int limit,
                     std::vector<SearchHit>& hits) {
    sql::Statement row =
        c.prepare("SELECT " VELTAN_PROFILE_COLUMNS " FROM profiles p WHERE p.search_text LIKE ?"
                  " ORDER BY p.surname COLLATE \"C\", p.name COLLATE \"C\", p.id LIMIT ?");
    row.bind(1, pattern).bind(2, std::int64_t{limit});
    while (row.step()) {
        const ProfileRecord profile = *sql::readProfile(row, 0);
        hits.push_back(SearchHit{profile.id, "employee", fullNameOf(profile), profile.position});
    }
}

void searchPublications(sql::Connection& c, const std::string& pattern, const char* kind, int limit,
                        std::vector<SearchHit>& hits) {
    sql::Statement row = c.prepare("SELECT id, title, content FROM publications"
                                   " WHERE kind = ? AND search_text LIKE ?"
                                   " ORDER BY created_at DESC, id DESC LIMIT ?");
    row.bind(1, kind).bind(2, pattern).bind(3, std::int64_t{limit});
    while (row.step()) {
        hits.push_back(SearchHit{sql::idText(row.integer(0)), kind, row.text(1), row.text(2)});
    }
}

} // namespace

std::vector<SearchHit> PgSearchIndex::search(const std::string& foldedQuery, SearchScope scope,
                                             int limitPerKind) {
    const std::string pattern = containsPattern(foldedQuery);
    return db_.read([&](sql::Connection& c) {
        std::vector<SearchHit> hits;
        if (scope == SearchScope::All || scope == SearchScope::Employees) {
            searchEmployees(c, pattern, limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::News) {
            searchPublications(c, pattern, "news", limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::Articles) {
            searchPublications(c, pattern, "article", limitPerKind, hits);
        }
        return hits;
    });
}

} // namespace veltan::portal::postgres
