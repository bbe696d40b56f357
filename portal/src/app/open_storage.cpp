#include "app/open_storage.h"

#include "app/data_folder_lock.h"
#include "storage/postgres/pg_backend.h"
#include "storage/sqlite/sqlite_storage.h"

namespace veltan::portal {

namespace {

// One machine: the database file, images and files side by side in the data folder; the
// sign-in throttle counts in memory. The folder is locked before anything in it is opened.
class SqliteBackend final : public StorageBackend {
public:
    explicit SqliteBackend(const std::filesystem::path& directory)
        : lock_(directory), database_(directory / "portal.db"), images_(directory / "images"),
          files_(directory / "files") {}

    Storage storage() override { return database_.storage(); }
    BlobStore& images() override { return images_; }
    BlobStore& files() override { return files_; }
    LoginThrottle& loginThrottle() override { return throttle_; }
    // The folder's lock already keeps every other portal out.
    std::shared_ptr<const void> lockFirstStart() override { return nullptr; }
    void close() override { database_.checkpoint(); }

private:
    DataFolderLock lock_;
    sqlite::SqliteStorage database_;
    DiskBlobStore images_;
    DiskBlobStore files_;
    LoginThrottle throttle_;
};

} // namespace

std::unique_ptr<StorageBackend> openStorage(const PortalOptions& options) {
    std::filesystem::create_directories(options.dataDirectory);
    if (!options.databaseUri.empty()) {
        return std::make_unique<postgres::PgBackend>(options.databaseUri,
                                                     options.databaseConnections);
    }
    return std::make_unique<SqliteBackend>(options.dataDirectory);
}

} // namespace veltan::portal
