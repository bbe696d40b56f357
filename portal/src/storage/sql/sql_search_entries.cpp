/*
 * Pairs the stored search text of each record with the hit to show for it, reading employees from
 * profiles and the other scopes from publications.
 */
#include "storage/sql/sql_search_entries.h"

#include "storage/sql/sql_people.h"

namespace veltan::portal::sql {

std::vector<SearchEntry> readSearchEntries(Connection& c, SearchScope kind,
                                           std::string_view byBytes) {
    std::vector<SearchEntry> entries;
    if (kind == SearchScope::Employees) {
        // This is SQL text placed after each sort column, not a bound value, so it needs its own
        // leading space. With " COLLATE x" the order becomes p.surname COLLATE x, p.name COLLATE
        // x, p.id.
        const std::string order(byBytes);
        const std::string statement = "SELECT " VELTAN_PROFILE_COLUMNS
                                      ", p.search_text FROM profiles p ORDER BY p.surname" +
                                      order + ", p.name" + order + ", p.id";
        Statement row = c.prepare(statement.c_str());
        while (row.step()) {
            const ProfileRecord profile = *readProfile(row, 0);
            // search_text follows the nine profile columns, at index 9.
            entries.push_back(SearchEntry{
                row.text(kProfileColumnCount),
                SearchHit{profile.id, "employee", fullNameOf(profile), profile.position}});
        }
        return entries;
    }
    // Any scope other than Employees and News lists articles.
    const char* type = kind == SearchScope::News ? "news" : "article";
    Statement row = c.prepare("SELECT id, title, content, search_text FROM publications"
                              " WHERE kind = ? ORDER BY created_at DESC, id DESC");
    row.bind(1, type);
    while (row.step()) {
        entries.push_back(SearchEntry{
            row.text(3), SearchHit{idText(row.integer(0)), type, row.text(1), row.text(2)}});
    }
    return entries;
}

} // namespace veltan::portal::sql
