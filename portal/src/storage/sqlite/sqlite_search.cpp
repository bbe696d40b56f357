#include "storage/sqlite/sqlite_search.h"

#include "storage/sql/sql_people.h"

#include "text/utf8.h"

namespace veltan::portal::sqlite {

using sql::Connection;
using sql::Statement;

namespace {

// Trigram indexes answer queries of three characters or more; shorter ones scan the texts.
constexpr std::size_t kShortestIndexedQuery = 3;

// The query as one FTS5 phrase: a substring of the indexed text.
std::string phrase(const std::string& query) {
    std::string quoted = "\"";
    for (const char c : query) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

void searchEmployees(Connection& c, const std::string& query, bool indexed, int limit,
                     std::vector<SearchHit>& hits) {
    Statement row =
        indexed ? c.prepare("SELECT " VELTAN_PROFILE_COLUMNS " FROM profiles p WHERE p.id IN"
                            " (SELECT rowid FROM profile_search WHERE profile_search MATCH ?)"
                            " ORDER BY p.surname, p.name, p.id LIMIT ?")
                : c.prepare("SELECT " VELTAN_PROFILE_COLUMNS " FROM profiles p"
                            " WHERE instr(p.search_text, ?) > 0 ORDER BY p.surname, p.name, p.id"
                            " LIMIT ?");
    row.bind(1, indexed ? phrase(query) : query).bind(2, std::int64_t{limit});
    while (row.step()) {
        const ProfileRecord profile = *sql::readProfile(row, 0);
        hits.push_back(SearchHit{profile.id, "employee", fullNameOf(profile), profile.position});
    }
}

void searchPublications(Connection& c, const std::string& query, bool indexed, const char* kind,
                        int limit, std::vector<SearchHit>& hits) {
    Statement row =
        indexed ? c.prepare("SELECT id, title, content FROM publications WHERE kind = ? AND id IN"
                            " (SELECT rowid FROM publication_search"
                            " WHERE publication_search MATCH ?)"
                            " ORDER BY created_at DESC, id DESC LIMIT ?")
                : c.prepare("SELECT id, title, content FROM publications"
                            " WHERE kind = ? AND instr(search_text, ?) > 0"
                            " ORDER BY created_at DESC, id DESC LIMIT ?");
    row.bind(1, kind).bind(2, indexed ? phrase(query) : query).bind(3, std::int64_t{limit});
    while (row.step()) {
        hits.push_back(SearchHit{sql::idText(row.integer(0)), kind, row.text(1), row.text(2)});
    }
}

} // namespace

std::vector<SearchHit> SqliteSearchIndex::search(const std::string& foldedQuery, SearchScope scope,
                                                 int limitPerKind) {
    const bool indexed = codePointCount(foldedQuery) >= kShortestIndexedQuery;
    return db_.read([&](Connection& c) {
        std::vector<SearchHit> hits;
        if (scope == SearchScope::All || scope == SearchScope::Employees) {
            searchEmployees(c, foldedQuery, indexed, limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::News) {
            searchPublications(c, foldedQuery, indexed, "news", limitPerKind, hits);
        }
        if (scope == SearchScope::All || scope == SearchScope::Articles) {
            searchPublications(c, foldedQuery, indexed, "article", limitPerKind, hits);
        }
        return hits;
    });
}

} // namespace veltan::portal::sqlite
