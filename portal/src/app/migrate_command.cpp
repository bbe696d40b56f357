/*
 * Copies a SQLite data folder into an empty PostgreSQL database. The table descriptions in kTables
 * drive the emptiness check, the row copy and the count comparison, so all three cover the same
 * tables. After the rows come the department heads, the id sequences and the stored blobs, and a
 * last query matches file records with their bytes. All of this runs inside one bookkeep call on
 * the target, where an exception from any step abandons the copy. Progress goes to the console as
 * each table and blob store is done.
 */
#include "app/migrate_command.h"

#include "app/data_folder_lock.h"
#include "storage/blob_store.h"
#include "storage/postgres/pg_backend.h"
#include "storage/postgres/pg_blob_store.h"
#include "storage/postgres/pg_database.h"
#include "storage/postgres/pg_migrations.h"
#include "storage/sqlite/database.h"
#include "storage/sqlite/migrations.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace veltan::portal {

namespace {

// Tables in an order that every reference finds its row; departments' heads are set after
// the accounts exist. Every statement is a literal: the connections cache them by address.
struct Table {
    const char* name;
    // Must equal the number of names in the column list and of placeholders: copyRows reads this
    // many values from each row and binds them in the same order.
    int columns;
    const char* select;
    const char* insert;
    const char* count;
};
// Adjacent literals are joined at compile time, so each statement stays one literal with a fixed
// address. For "sessions" the select becomes "SELECT id, user_id, created_at FROM sessions". The
// same column list serves both select and insert, which keeps their order equal.
#define VELTAN_TABLE(name, columns, list, placeholders)                                            \
    Table {                                                                                        \
        name, columns, "SELECT " list " FROM " name,                                               \
            "INSERT INTO " name " (" list ") VALUES (" placeholders ")",                           \
            "SELECT count(*) FROM " name                                                           \
    }
// A new table goes after those it refers to, as sessions follow users and both token tables follow
// sessions. A table missing here is neither copied nor counted. The departments entry omits
// lead_id on purpose, since the users it points to come later.
const Table kTables[] = {
    VELTAN_TABLE("departments", 3, "id, name, created_at", "?, ?, ?"),
    VELTAN_TABLE("users", 6, "id, email, password_hash, role, department_id, created_at",
                 "?, ?, ?, ?, ?, ?"),
    VELTAN_TABLE("profiles", 10,
                 "id, user_id, surname, name, patronymic, position, phone, address, search_text,"
                 " created_at",
                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
    VELTAN_TABLE("sessions", 3, "id, user_id, created_at", "?, ?, ?"),
    VELTAN_TABLE("access_tokens", 3, "digest, session_id, expires_at", "?, ?, ?"),
    VELTAN_TABLE("refresh_tokens", 3, "digest, session_id, expires_at", "?, ?, ?"),
    VELTAN_TABLE("publications", 12,
                 "id, kind, title, content, category, tags, pinned, preview_image, author_id,"
                 " search_text, created_at, updated_at",
                 "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?"),
    VELTAN_TABLE("files", 8,
                 "id, title, extension, size, content_type, storage_name, uploader_id,"
                 " created_at",
                 "?, ?, ?, ?, ?, ?, ?, ?"),
};
#undef VELTAN_TABLE

// New rows continue after the copied ones (profiles from 1001, as in a fresh database).
constexpr const char* kSequences[] = {
    "SELECT setval(pg_get_serial_sequence('departments', 'id'),"
    " (SELECT COALESCE(max(id), 0) + 1 FROM departments), false)",
    "SELECT setval(pg_get_serial_sequence('users', 'id'),"
    " (SELECT COALESCE(max(id), 0) + 1 FROM users), false)",
    "SELECT setval(pg_get_serial_sequence('profiles', 'id'),"
    " (SELECT GREATEST(COALESCE(max(id), 0) + 1, 1001) FROM profiles), false)",
    "SELECT setval(pg_get_serial_sequence('sessions', 'id'),"
    " (SELECT COALESCE(max(id), 0) + 1 FROM sessions), false)",
    "SELECT setval(pg_get_serial_sequence('publications', 'id'),"
    " (SELECT COALESCE(max(id), 0) + 1 FROM publications), false)",
    "SELECT setval(pg_get_serial_sequence('files', 'id'),"
    " (SELECT COALESCE(max(id), 0) + 1 FROM files), false)",
};

// A source file mapped read-only, so that copying it never holds it in the heap.
class MappedFile {
public:
    // The descriptor can be closed straight after mmap, because a mapping stays valid without it.
    // When this throws, the destructor does not run, but then nothing is mapped either.
    explicit MappedFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            throw std::runtime_error("не удалось прочитать " + path.string() + ": " +
                                     std::strerror(errno));
        }
        const off_t end = ::lseek(fd, 0, SEEK_END);
        // A failed lseek (-1) also gives size 0 and is reported below, after the descriptor is
        // closed. An empty file is not mapped, because mmap refuses a length of zero; bytes() is
        // then an empty view.
        size_ = end > 0 ? static_cast<std::size_t>(end) : 0;
        if (size_ > 0) {
            data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (end < 0 || data_ == MAP_FAILED) {
            throw std::runtime_error("не удалось прочитать " + path.string());
        }
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile() {
        if (data_ != nullptr && data_ != MAP_FAILED) {
            ::munmap(data_, size_);
        }
    }
    // The view points into the mapping and is valid only while this object lives.
    std::string_view bytes() const { return {static_cast<const char*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

std::int64_t sourceCount(sqlite::Database& source, const Table& table) {
    return source.read([&](sql::Connection& c) {
        sql::Statement row = c.prepare(table.count);
        row.step();
        return row.integer(0);
    });
}

// Takes the connection in use rather than the database, so inside the transaction it also counts
// rows that are not committed yet.
std::int64_t targetCount(postgres::PgConnection& connection, const Table& table) {
    return connection.run(table.count, {}).integer(0, 0);
}

// Moves one row at a time, so memory use does not grow with the table. Values travel as optional
// text, which keeps NULL distinct from an empty string.
void copyRows(sqlite::Database& source, postgres::PgConnection& target, const Table& table,
              std::ostream& console) {
    std::int64_t copied = 0;
    source.read([&](sql::Connection& c) {
        sql::Statement row = c.prepare(table.select);
        while (row.step()) {
            std::vector<std::optional<std::string>> values;
            for (int i = 0; i < table.columns; ++i) {
                values.push_back(row.optionalText(i));
            }
            target.runNullable(table.insert, values);
            ++copied;
        }
    });
    console << table.name << ": " << copied << "\n";
}

// Every stored blob of a folder; a folder that is there but cannot be read fails the copy.
void copyBlobs(postgres::PgConnection& target, const std::string& store,
               const std::filesystem::path& folder, std::ostream& console) {
    std::int64_t copied = 0;
    // A missing folder counts as zero blobs and is no error here; if file records needed it,
    // checkEveryFileHasItsBytes fails the copy later.
    if (std::filesystem::exists(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && BlobStore::isWellFormedName(name)) {
                // The temporary MappedFile lives until the end of this full expression, so its
                // bytes stay mapped during the whole write.
                postgres::PgBlobStore::writeNamed(target, store, name,
                                                  MappedFile(entry.path()).bytes());
                ++copied;
            }
        }
    }
    console << store << ": " << copied << "\n";
}

// A file record whose bytes were not copied would name nothing on the target.
void checkEveryFileHasItsBytes(postgres::PgConnection& target, const std::filesystem::path& from) {
    // The left join leaves b.name NULL for a file record without a blob in the "files" store. One
    // such row is enough to fail the copy, and its title and id go into the message. Images are
    // not checked this way.
    const postgres::PgResult orphan =
        target.run("SELECT f.id, f.title FROM files f LEFT JOIN blobs b"
                   " ON b.store = 'files' AND b.name = f.storage_name WHERE b.name IS NULL"
                   " ORDER BY f.id LIMIT 1",
                   {});
    if (orphan.rows() > 0) {
        throw std::runtime_error("нет содержимого файла «" + std::string(orphan.bytes(0, 1)) +
                                 "» (id " + std::string(orphan.bytes(0, 0)) + ") в " +
                                 (from / "files").string());
    }
}

} // namespace

// Rows, files and images go in one transaction: a copy that fails anywhere leaves the target
// as empty as it was, ready for another try. The source folder is locked against a portal
// changing it meanwhile, and instances started on the target wait for the copy (the lock they
// take before they look whether the database is empty) instead of seeding it.
void migrateToPostgres(const std::filesystem::path& from, const std::string& to,
                       std::ostream& console) {
    // Comes before the lock, which would otherwise create portal.lock in a folder that holds no
    // portal.
    if (!std::filesystem::is_regular_file(from / "portal.db")) {
        throw std::runtime_error("в " + from.string() + " нет portal.db");
    }
    const DataFolderLock sourceLock(from);
    sqlite::Database source(from / "portal.db");
    // Both sides are migrated before any row moves, because kTables uses the same column names for
    // source and target.
    sqlite::migrate(source);
    postgres::Database target(to, 2);
    postgres::migrate(target);
    // Like sourceLock, this variable is not used again; it is kept for its lifetime, which lasts
    // until the function returns, after the transaction has ended.
    const auto firstStart = postgres::lockFirstStart(to);

    target.bookkeep([&](postgres::PgConnection& c) {
        for (const Table& table : kTables) {
            // One row in any table refuses the whole copy, before anything is inserted. Copied
            // rows keep their ids, so they could collide with rows already there.
            if (targetCount(c, table) > 0) {
                throw std::runtime_error(std::string("база назначения не пуста (") + table.name +
                                         "): перенос возможен только в пустую базу");
            }
        }
        if (c.run("SELECT count(*) FROM blobs", {}).integer(0, 0) > 0) {
            throw std::runtime_error(
                "база назначения не пуста (blobs): перенос возможен только в пустую базу");
        }
        for (const Table& table : kTables) {
            copyRows(source, c, table, console);
        }
        // Second pass for the heads, now that the users exist. The selected columns are swapped
        // when bound: a row with id 3 and lead_id 7 becomes SET lead_id = 7 WHERE id = 3.
        source.read([&](sql::Connection& s) {
            sql::Statement lead =
                s.prepare("SELECT id, lead_id FROM departments WHERE lead_id IS NOT NULL");
            while (lead.step()) {
                c.runNullable("UPDATE departments SET lead_id = ? WHERE id = ?",
                              {lead.text(1), lead.text(0)});
            }
        });
        // Inserting explicit ids does not advance a sequence. With a highest user id of 41,
        // setval(…, 42, false) makes 42 the next id; an empty table starts at 1. Profiles whose
        // highest id is 500 still continue at 1001.
        for (const char* sequence : kSequences) {
            c.run(sequence, {});
        }
        // Compared before the transaction ends, so a mismatch can still undo everything.
        for (const Table& table : kTables) {
            if (targetCount(c, table) != sourceCount(source, table)) {
                throw std::runtime_error(std::string("число строк не сошлось: ") + table.name);
            }
        }
        copyBlobs(c, "images", from / "images", console);
        copyBlobs(c, "files", from / "files", console);
        // Has to follow both the file rows and the "files" blobs, as it joins the two.
        checkEveryFileHasItsBytes(c, from);
    });
    // Reached only once bookkeep has returned without an exception.
    console << "перенос завершён" << std::endl;
}

} // namespace veltan::portal
