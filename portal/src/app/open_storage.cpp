#include "app/open_storage.h"

#include "storage/postgres/pg_backend.h"
#include "storage/sqlite/sqlite_storage.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace veltan::portal {

namespace {

struct LockedFile {
    int fd;
    ~LockedFile() { ::close(fd); }
};

std::shared_ptr<const void> lockFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 || ::flock(fd, LOCK_EX) != 0) {
        throw std::runtime_error("cannot lock " + path.string());
    }
    return std::make_shared<LockedFile>(LockedFile{fd});
}

// One machine: the database file, images and files side by side in the data folder; the
// sign-in throttle counts in memory.
class SqliteBackend final : public StorageBackend {
public:
    explicit SqliteBackend(const std::filesystem::path& directory)
        : database_(directory / "portal.db"), images_(directory / "images"),
          files_(directory / "files"), lockPath_(directory / "start.lock") {}

    Storage storage() override { return database_.storage(); }
    BlobStore& images() override { return images_; }
    BlobStore& files() override { return files_; }
    LoginThrottle& loginThrottle() override { return throttle_; }
    std::shared_ptr<const void> lockFirstStart() override { return lockFile(lockPath_); }
    void close() override { database_.checkpoint(); }

private:
    sqlite::SqliteStorage database_;
    DiskBlobStore images_;
    DiskBlobStore files_;
    LoginThrottle throttle_;
    std::filesystem::path lockPath_;
};

} // namespace

std::unique_ptr<StorageBackend> openStorage(const PortalOptions& options) {
    std::filesystem::create_directories(options.dataDirectory);
    if (!options.databaseUri.empty()) {
        return std::make_unique<postgres::PgBackend>(
            options.databaseUri, options.databaseConnections, options.dataDirectory / "outgoing");
    }
    return std::make_unique<SqliteBackend>(options.dataDirectory);
}

} // namespace veltan::portal
