/*
 * Answers two questions from the database: how many records there are, and which ones were added
 * lately. Both store methods hand one lambda to db_.read, so their queries run one after another
 * on a single connection. Two local helpers do the repeated work, one for single-number queries
 * and one for the publications table, which holds news and articles alike.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

namespace veltan::portal::sql {

namespace {

std::int64_t count(Connection& c, const char* sql) {
    // An aggregate without GROUP BY yields exactly one row even on an empty table, so the result
    // of step() needs no check.
    Statement row = c.prepare(sql);
    row.step();
    return row.integer(0);
}

std::vector<RecentItem> recentPublications(Connection& c, const char* kind, Millis since,
                                           int limit) {
    // The lower bound is inclusive and the id settles ties in time: with since 100, limit 2 and
    // rows (id 1, time 100), (2, 150), (3, 150), the result is 3, then 2.
    Statement row = c.prepare("SELECT id, title, created_at FROM publications"
                              " WHERE kind = ? AND created_at >= ?"
                              " ORDER BY created_at DESC, id DESC LIMIT ?");
    row.bind(1, kind).bind(2, since).bind(3, std::int64_t{limit});
    std::vector<RecentItem> items;
    while (row.step()) {
        // Columns count from 0 while bind positions count from 1; the empty third field is where
        // employees carry their position.
        items.push_back(RecentItem{idText(row.integer(0)), row.text(1), {}, row.integer(2)});
    }
    return items;
}

} // namespace

PortalCounts SqlSummaryStore::counts() {
    return db_.read([](Connection& c) {
        PortalCounts counts;
        counts.employees = count(c, "SELECT count(*) FROM profiles");
        counts.departments = count(c, "SELECT count(*) FROM departments");
        counts.news = count(c, "SELECT count(*) FROM publications WHERE kind = 'news'");
        counts.articles = count(c, "SELECT count(*) FROM publications WHERE kind = 'article'");
        counts.files = count(c, "SELECT count(*) FROM files");
        return counts;
    });
}

RecentAdditions SqlSummaryStore::recentSince(Millis since, int limitPerKind) {
    // The limit holds for each of the four lists separately, so a limit of 5 can return up to 20
    // items.
    return db_.read([&](Connection& c) {
        RecentAdditions recent;
        {
            Statement row = c.prepare("SELECT " VELTAN_PROFILE_COLUMNS " FROM profiles p"
                                      " WHERE p.created_at >= ?"
                                      " ORDER BY p.created_at DESC, p.id DESC LIMIT ?");
            row.bind(1, since).bind(2, std::int64_t{limitPerKind});
            while (row.step()) {
                const ProfileRecord profile = *readProfile(row, 0);
                recent.employees.push_back(RecentItem{profile.id, fullNameOf(profile),
                                                      profile.position, profile.createdAt});
            }
        }
        {
            Statement row = c.prepare("SELECT id, name, created_at FROM departments"
                                      " WHERE created_at >= ?"
                                      " ORDER BY created_at DESC, id DESC LIMIT ?");
            row.bind(1, since).bind(2, std::int64_t{limitPerKind});
            while (row.step()) {
                recent.departments.push_back(
                    RecentItem{idText(row.integer(0)), row.text(1), {}, row.integer(2)});
            }
        }
        recent.news = recentPublications(c, "news", since, limitPerKind);
        recent.articles = recentPublications(c, "article", since, limitPerKind);
        return recent;
    });
}

} // namespace veltan::portal::sql
