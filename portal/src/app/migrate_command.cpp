#include "app/migrate_command.h"

#include "storage/blob_store.h"
#include "storage/postgres/pg_blob_store.h"
#include "storage/postgres/pg_database.h"
#include "storage/postgres/pg_migrations.h"
#include "storage/sqlite/database.h"
#include "storage/sqlite/migrations.h"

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
    int columns;
    const char* select;
    const char* insert;
    const char* count;
};
#define VELTAN_TABLE(name, columns, list, placeholders)                                            \
    Table {                                                                                        \
        name, columns, "SELECT " list " FROM " name,                                               \
            "INSERT INTO " name " (" list ") VALUES (" placeholders ")",                           \
            "SELECT count(*) FROM " name                                                           \
    }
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
    explicit MappedFile(const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            throw std::runtime_error("cannot read " + path.string());
        }
        size_ = static_cast<std::size_t>(::lseek(fd, 0, SEEK_END));
        if (size_ > 0) {
            data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        }
        ::close(fd);
        if (data_ == MAP_FAILED) {
            throw std::runtime_error("cannot map " + path.string());
        }
    }
    ~MappedFile() {
        if (data_ != nullptr && data_ != MAP_FAILED) {
            ::munmap(data_, size_);
        }
    }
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

std::int64_t targetCount(postgres::PgConnection& connection, const Table& table) {
    return connection.run(table.count, {}).integer(0, 0);
}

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

void copyBlobs(postgres::PgBlobStore& target, const std::filesystem::path& folder,
               std::ostream& console) {
    std::int64_t copied = 0;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && BlobStore::isWellFormedName(name)) {
            target.writeNamed(name, MappedFile(entry.path()).bytes());
            ++copied;
        }
    }
    console << folder.filename().string() << ": " << copied << "\n";
}

} // namespace

void migrateToPostgres(const std::filesystem::path& from, const std::string& to,
                       std::ostream& console) {
    if (!std::filesystem::is_regular_file(from / "portal.db")) {
        throw std::runtime_error("в " + from.string() + " нет portal.db");
    }
    sqlite::Database source(from / "portal.db");
    sqlite::migrate(source);
    postgres::Database target(to, 2);
    postgres::migrate(target);
    postgres::PgBlobStore images(target, "images");
    postgres::PgBlobStore files(target, "files");

    target.bookkeep([&](postgres::PgConnection& c) {
        for (const Table& table : kTables) {
            if (targetCount(c, table) > 0) {
                throw std::runtime_error(std::string("база назначения не пуста (") + table.name +
                                         "): перенос возможен только в пустую базу");
            }
        }
        for (const Table& table : kTables) {
            copyRows(source, c, table, console);
        }
        source.read([&](sql::Connection& s) {
            sql::Statement lead =
                s.prepare("SELECT id, lead_id FROM departments WHERE lead_id IS NOT NULL");
            while (lead.step()) {
                c.runNullable("UPDATE departments SET lead_id = ? WHERE id = ?",
                              {lead.text(1), lead.text(0)});
            }
        });
        for (const char* sequence : kSequences) {
            c.run(sequence, {});
        }
        for (const Table& table : kTables) {
            if (targetCount(c, table) != sourceCount(source, table)) {
                throw std::runtime_error(std::string("число строк не сошлось: ") + table.name);
            }
        }
    });
    copyBlobs(images, from / "images", console);
    copyBlobs(files, from / "files", console);
    console << "перенос завершён" << std::endl;
}

} // namespace veltan::portal
