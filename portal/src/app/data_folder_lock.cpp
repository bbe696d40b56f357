/*
 * Takes an exclusive flock on portal.lock inside the data folder and holds it through the open
 * descriptor until destruction. The lock belongs to the descriptor, not to the file's existence,
 * so a portal.lock left behind blocks nobody.
 */
#include "app/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/file.h>
#include <unistd.h>

namespace veltan::portal {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "portal.lock";
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and with it the
    // lock.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        throw std::runtime_error("не удалось открыть " + path.string() + ": " +
                                 std::strerror(errno));
    }
    int rc = 0;
    // LOCK_NB makes a held lock fail at once; only an interrupting signal leads to another try.
    while ((rc = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first because close may overwrite errno. The close is explicit since a throwing
        // constructor does not run the destructor.
        const int error = errno;
        ::close(fd_);
        if (error == EWOULDBLOCK) {
            throw std::runtime_error(
                "папка данных " + folder.string() +
                " уже используется другим процессом veltan-portal; несколько порталов на "
                "одних данных возможны только с PostgreSQL (--database)");
        }
        throw std::runtime_error("не удалось заблокировать " + path.string() + ": " +
                                 std::strerror(error));
    }
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

} // namespace veltan::portal
