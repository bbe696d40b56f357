/*
 * Brings a database file to the current schema by running SQL scripts in order. The file's own
 * user_version says how many have been applied, so a new file gets them all and a current one gets
 * none. The check, the scripts and the new version number go through a single write call on one
 * connection.
 */
#include "storage/sqlite/migrations.h"

#include "storage/sql/schema_version.h"
#include "storage/sqlite/database.h"

#include <array>
#include <string>

namespace veltan::portal::sqlite {

namespace {

// The position in this array is the version: user_version 1 means that the first entry has been
// applied. New steps therefore go at the end, and editing an old one does not reach files that
// already ran it. In the first step departments may refer to users before that table exists,
// because SQLite looks up the parent table only when rows are written. The sqlite_sequence row of
// 1000 makes 1001 the first profile id. The second step copies existing rows into the search
// tables before its triggers take over.
constexpr std::array kSteps = {
    R"sql(
CREATE TABLE departments (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    lead_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    created_at INTEGER NOT NULL
);
CREATE TABLE users (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    email TEXT NOT NULL,
    password_hash TEXT NOT NULL,
    role TEXT NOT NULL CHECK (role IN ('ADMIN', 'MANAGER', 'EMPLOYEE')),
    department_id INTEGER REFERENCES departments(id) ON DELETE SET NULL,
    created_at INTEGER NOT NULL
);
CREATE UNIQUE INDEX users_email ON users(lower(email));
CREATE INDEX users_department ON users(department_id);
CREATE INDEX departments_lead ON departments(lead_id);
CREATE TABLE profiles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,
    surname TEXT NOT NULL,
    name TEXT NOT NULL,
    patronymic TEXT NOT NULL DEFAULT '',
    position TEXT NOT NULL,
    phone TEXT NOT NULL DEFAULT '',
    address TEXT NOT NULL DEFAULT '',
    search_text TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL
);
-- Profile numbers start far from account numbers, so a client that mixes the two up fails
-- visibly instead of by chance addressing the right record.
INSERT INTO sqlite_sequence (name, seq) VALUES ('profiles', 1000);
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    created_at INTEGER NOT NULL
);
CREATE INDEX sessions_user ON sessions(user_id);
CREATE TABLE access_tokens (
    digest TEXT PRIMARY KEY,
    session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX access_tokens_session ON access_tokens(session_id);
CREATE INDEX access_tokens_expiry ON access_tokens(expires_at);
CREATE TABLE refresh_tokens (
    digest TEXT PRIMARY KEY,
    session_id INTEGER NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,
    expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX refresh_tokens_session ON refresh_tokens(session_id);
CREATE INDEX refresh_tokens_expiry ON refresh_tokens(expires_at);
CREATE TABLE publications (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL CHECK (kind IN ('news', 'article')),
    title TEXT NOT NULL,
    content TEXT NOT NULL,
    category TEXT,
    tags TEXT NOT NULL DEFAULT '[]',
    pinned INTEGER NOT NULL DEFAULT 0,
    preview_image TEXT,
    author_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    search_text TEXT NOT NULL DEFAULT '',
    created_at INTEGER NOT NULL,
    updated_at INTEGER NOT NULL
);
CREATE INDEX publications_kind ON publications(kind, created_at);
CREATE TABLE files (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    title TEXT NOT NULL,
    extension TEXT NOT NULL,
    size INTEGER NOT NULL,
    content_type TEXT NOT NULL,
    storage_name TEXT NOT NULL,
    uploader_id INTEGER REFERENCES users(id) ON DELETE SET NULL,
    created_at INTEGER NOT NULL
);
)sql",
    // Substring search through trigram indexes over the case-folded search texts; triggers keep
    // them in step with every write, cascading deletes included.
    R"sql(
CREATE VIRTUAL TABLE profile_search USING fts5(text, tokenize = 'trigram case_sensitive 1');
CREATE VIRTUAL TABLE publication_search USING fts5(text, tokenize = 'trigram case_sensitive 1');
INSERT INTO profile_search (rowid, text) SELECT id, search_text FROM profiles;
INSERT INTO publication_search (rowid, text) SELECT id, search_text FROM publications;
CREATE TRIGGER profiles_search_insert AFTER INSERT ON profiles BEGIN
    INSERT INTO profile_search (rowid, text) VALUES (new.id, new.search_text);
END;
CREATE TRIGGER profiles_search_update AFTER UPDATE OF search_text ON profiles BEGIN
    UPDATE profile_search SET text = new.search_text WHERE rowid = new.id;
END;
CREATE TRIGGER profiles_search_delete AFTER DELETE ON profiles BEGIN
    DELETE FROM profile_search WHERE rowid = old.id;
END;
CREATE TRIGGER publications_search_insert AFTER INSERT ON publications BEGIN
    INSERT INTO publication_search (rowid, text) VALUES (new.id, new.search_text);
END;
CREATE TRIGGER publications_search_update AFTER UPDATE OF search_text ON publications BEGIN
    UPDATE publication_search SET text = new.search_text WHERE rowid = new.id;
END;
CREATE TRIGGER publications_search_delete AFTER DELETE ON publications BEGIN
    DELETE FROM publication_search WHERE rowid = old.id;
END;
)sql",
};

} // namespace

void migrate(Database& database) {
    // kNoArea names no data area, so a migration raises no change counter.
    database.write(kNoArea, [](sql::Connection& connection) {
        std::size_t applied = 0;
        {
            // The inner block ends the statement's life before the steps below change the schema.
            sql::Statement version = connection.prepare("PRAGMA user_version");
            version.step();
            // A new file reports 0. A negative number would wrap to a huge one and be refused by
            // the check below.
            applied = static_cast<std::size_t>(version.integer(0));
        }
        // A file written by a newer schema is refused before anything is changed.
        if (applied > kSteps.size()) {
            throw DatabaseError(sql::newerSchemaMessage(applied, kSteps.size()));
        }
        // With two steps, a stored 0 runs both, 1 runs only the second and 2 runs none.
        for (std::size_t step = applied; step < kSteps.size(); ++step) {
            // Each step holds many statements; execute() runs them all, whereas prepare() would
            // compile just the first.
            connection.execute(kSteps[step]);
        }
        if (applied < kSteps.size()) {
            const std::string bump = "PRAGMA user_version = " + std::to_string(kSteps.size());
            connection.execute(bump.c_str());
        }
    });
}

} // namespace veltan::portal::sqlite
