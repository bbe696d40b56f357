#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

namespace veltan::portal::sql {

namespace {

void insertTokens(Connection& c, std::int64_t sessionId, const TokenDigests& tokens) {
    c.prepare("INSERT INTO access_tokens (digest, session_id, expires_at) VALUES (?, ?, ?)")
        .bind(1, tokens.accessDigest)
        .bind(2, sessionId)
        .bind(3, tokens.accessExpiresAt)
        .run();
    c.prepare("INSERT INTO refresh_tokens (digest, session_id, expires_at) VALUES (?, ?, ?)")
        .bind(1, tokens.refreshDigest)
        .bind(2, sessionId)
        .bind(3, tokens.refreshExpiresAt)
        .run();
}

// The two token lookups differ only in their table.
std::optional<SessionOwner> ownerFrom(Statement& row, const std::string& digest, Millis now) {
    if (!row.bind(1, digest).bind(2, now).step()) {
        return std::nullopt;
    }
    return SessionOwner{idText(row.integer(0)), readAccount(row, 1),
                        row.integer(1 + kAccountColumnCount)};
}

// Renewals would otherwise add a pair each for as long as the session lives. A session keeps
// the refresh token of its sign-in (which the client remembers for its next start) and the
// newest few of each kind; older ones end, and tokens past their expiry go too.
void keepNewestTokens(Connection& c, std::int64_t sessionId) {
    constexpr std::int64_t kNewestKept = 4;
    c.prepare("DELETE FROM access_tokens WHERE session_id = ?1 AND digest NOT IN"
              " (SELECT digest FROM access_tokens WHERE session_id = ?1"
              " ORDER BY expires_at DESC LIMIT ?2)")
        .bind(1, sessionId)
        .bind(2, kNewestKept)
        .run();
    c.prepare("DELETE FROM refresh_tokens WHERE session_id = ?1 AND digest NOT IN"
              " (SELECT digest FROM refresh_tokens WHERE session_id = ?1"
              " ORDER BY expires_at DESC LIMIT ?2) AND digest NOT IN"
              " (SELECT digest FROM refresh_tokens WHERE session_id = ?1"
              " ORDER BY expires_at LIMIT 1)")
        .bind(1, sessionId)
        .bind(2, kNewestKept)
        .run();
}

} // namespace

Id SqlSessionStore::openSession(const Id& accountId, const TokenDigests& tokens, Millis now) {
    const auto account = parseId(accountId);
    if (!account) {
        throw StorageConflict(StorageConflict::Reason::UnknownAccount, accountId);
    }
    return db_.write(kNoArea, [&](Connection& c) {
        const std::int64_t sessionId =
            c.prepare("INSERT INTO sessions (user_id, created_at) VALUES (?, ?) RETURNING id")
                .bind(1, *account)
                .bind(2, now)
                .insertedId();
        insertTokens(c, sessionId, tokens);
        return idText(sessionId);
    });
}

void SqlSessionStore::addTokens(const Id& sessionId, const TokenDigests& tokens) {
    const auto session = parseId(sessionId);
    if (!session) {
        return;
    }
    // Renewals end the oldest access tokens of the session.
    db_.write(areaBit(DataArea::Sessions), [&](Connection& c) {
        insertTokens(c, *session, tokens);
        keepNewestTokens(c, *session);
    });
}

std::optional<SessionOwner> SqlSessionStore::findByAccessToken(const std::string& digest,
                                                               Millis now) {
    // Every request asks this: one statement, no transaction around it.
    return db_.readOne([&](Connection& c) {
        Statement row =
            c.prepare("SELECT s.id, " VELTAN_ACCOUNT_COLUMNS
                      ", t.expires_at FROM access_tokens t JOIN sessions s ON s.id = t.session_id"
                      " JOIN users u ON u.id = s.user_id"
                      " WHERE t.digest = ? AND t.expires_at > ?");
        return ownerFrom(row, digest, now);
    });
}

std::optional<SessionOwner> SqlSessionStore::findByRefreshToken(const std::string& digest,
                                                                Millis now) {
    return db_.read([&](Connection& c) {
        Statement row =
            c.prepare("SELECT s.id, " VELTAN_ACCOUNT_COLUMNS
                      ", t.expires_at FROM refresh_tokens t JOIN sessions s ON s.id = t.session_id"
                      " JOIN users u ON u.id = s.user_id"
                      " WHERE t.digest = ? AND t.expires_at > ?");
        return ownerFrom(row, digest, now);
    });
}

void SqlSessionStore::closeSessions(const Id& accountId, const std::optional<Id>& keep) {
    const auto account = parseId(accountId);
    if (!account) {
        return;
    }
    const std::int64_t kept = keep ? parseId(*keep).value_or(0) : 0;
    db_.write(areaBit(DataArea::Sessions), [&](Connection& c) {
        c.prepare("DELETE FROM sessions WHERE user_id = ? AND id != ?")
            .bind(1, *account)
            .bind(2, kept)
            .run();
    });
}

void SqlSessionStore::purgeExpired(Millis now) {
    // Expired tokens are refused by their time already.
    db_.write(kNoArea, [&](Connection& c) {
        c.prepare("DELETE FROM access_tokens WHERE expires_at <= ?").bind(1, now).run();
        c.prepare("DELETE FROM refresh_tokens WHERE expires_at <= ?").bind(1, now).run();
    });
    // A session goes with its last refresh token, and its access tokens with it, live or not (an
    // access lifetime may be set longer than the refresh one): that counts as ending them. It
    // happens rarely, so the check before it keeps sign-ins from counting a change each.
#define VELTAN_ENDED_SESSIONS                                                                      \
    " FROM sessions WHERE NOT EXISTS"                                                              \
    " (SELECT 1 FROM refresh_tokens r WHERE r.session_id = sessions.id)"
    const bool anyEnded = db_.read([&](Connection& c) {
        return c.prepare("SELECT 1" VELTAN_ENDED_SESSIONS " LIMIT 1").step();
    });
    if (anyEnded) {
        db_.write(areaBit(DataArea::Sessions),
                  [&](Connection& c) { c.prepare("DELETE" VELTAN_ENDED_SESSIONS).run(); });
    }
#undef VELTAN_ENDED_SESSIONS
}

} // namespace veltan::portal::sql
