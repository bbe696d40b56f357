/*
 * Keeps the records that describe uploaded files, not their contents. Rows are turned into records
 * by readFile, which also looks up the uploader over the same connection. Changes are marked with
 * the Files area, and both creating and deleting hand back full records.
 */
#include "storage/sql/sql_people.h"
#include "storage/sql/sql_stores.h"

namespace veltan::portal::sql {

namespace {

// readFile picks these columns by position, 0 to 7, so a change in their order must be made in
// both places.
#define VELTAN_FILE_COLUMNS                                                                        \
    "id, title, extension, size, content_type, storage_name, uploader_id, created_at"

// Runs a further query for a row that has an uploader, and in listFiles this happens while the
// outer statement is still being stepped. When the account cannot be found, uploader stays empty
// though uploaderId is set.
FileRecord readFile(Connection& c, const Statement& row) {
    FileRecord file;
    file.id = idText(row.integer(0));
    file.title = row.text(1);
    file.extension = row.text(2);
    file.size = row.integer(3);
    file.contentType = row.text(4);
    file.storageName = row.text(5);
    file.uploaderId = optionalIdText(row, 6);
    file.createdAt = row.integer(7);
    file.uploader = loadPerson(c, file.uploaderId);
    return file;
}

std::optional<FileRecord> loadFile(Connection& c, std::int64_t id) {
    Statement row = c.prepare("SELECT " VELTAN_FILE_COLUMNS " FROM files WHERE id = ?");
    if (!row.bind(1, id).step()) {
        return std::nullopt;
    }
    return readFile(c, row);
}

} // namespace

std::vector<FileRecord> SqlFileStore::listFiles() {
    return db_.read([](Connection& c) {
        // Files created in one batch share the same created_at; the id settles their order,
        // highest first.
        Statement row = c.prepare("SELECT " VELTAN_FILE_COLUMNS
                                  " FROM files ORDER BY created_at DESC, id DESC");
        std::vector<FileRecord> files;
        while (row.step()) {
            files.push_back(readFile(c, row));
        }
        return files;
    });
}

std::optional<FileRecord> SqlFileStore::findFile(const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.read([&](Connection& c) { return loadFile(c, *number); });
}

std::vector<FileRecord> SqlFileStore::createFiles(const std::vector<NewFile>& files,
                                                  const std::optional<Id>& uploaderId, Millis now) {
    // An uploader id that does not parse is treated like a missing one: the files are stored
    // without an uploader instead of being refused.
    const auto uploader = uploaderId ? parseId(*uploaderId) : std::nullopt;
    // The whole batch goes through one write, and the records come back in the order of the input.
    return db_.write(areaBit(DataArea::Files), [&](Connection& c) {
        std::vector<FileRecord> created;
        for (const NewFile& file : files) {
            Statement insert =
                c.prepare("INSERT INTO files (title, extension, size, content_type, storage_name,"
                          " uploader_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
            insert.bind(1, file.title)
                .bind(2, file.extension)
                .bind(3, file.size)
                .bind(4, file.contentType)
                .bind(5, file.storageName);
            insert.bindOptional(6, uploader);
            const std::int64_t id = insert.bind(7, now).insertedId();
            created.push_back(*loadFile(c, id));
        }
        return created;
    });
}

std::optional<FileRecord> SqlFileStore::deleteFile(const Id& id) {
    const auto number = parseId(id);
    if (!number) {
        return std::nullopt;
    }
    return db_.write(areaBit(DataArea::Files), [&](Connection& c) -> std::optional<FileRecord> {
        // The record is loaded before the DELETE because it could not be read afterwards; the
        // caller still gets its storageName this way. An unknown id deletes nothing and returns
        // nothing.
        auto file = loadFile(c, *number);
        if (file) {
            c.prepare("DELETE FROM files WHERE id = ?").bind(1, *number).run();
        }
        return file;
    });
}

} // namespace veltan::portal::sql
