/*
 * Keeps blobs as files in one folder, which the constructor creates if need be. Writing goes
 * through a temporary file that gets its final name only once its bytes are flushed. Opening and
 * removing first check the form of the name, and opening returns just a path, leaving the reading
 * to whoever streams it.
 */
#include "storage/blob_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace veltan::portal {

namespace {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes: if 4 of 10 are written, the loop goes on with
        // the other 6.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("cannot write an upload: ") +
                                     std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

DiskBlobStore::DiskBlobStore(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::filesystem::create_directories(directory_);
}

std::string DiskBlobStore::write(std::string_view bytes, std::string_view extension) {
    const std::string name = newName(extension);
    const std::filesystem::path target = directory_ / name;
    const std::filesystem::path temporary = directory_ / (name + ".part");
    // O_EXCL makes the open fail if the file exists, so two writers never share one.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0640);
    if (fd < 0) {
        throw std::runtime_error(std::string("cannot store an upload: ") + std::strerror(errno));
    }
    try {
        writeAll(fd, bytes);
        if (::fsync(fd) != 0) {
            throw std::runtime_error("cannot flush an upload");
        }
    } catch (...) {
        ::close(fd);
        std::filesystem::remove(temporary);
        throw;
    }
    ::close(fd);
    // Within one folder the rename is atomic: a reader finds the whole file or none. Renaming
    // before the flush could, after a crash, leave the final name on incomplete bytes.
    std::filesystem::rename(temporary, target);
    return name;
}

std::optional<BlobFile> DiskBlobStore::open(std::string_view name) {
    if (!isWellFormedName(name)) {
        return std::nullopt;
    }
    std::filesystem::path path = directory_ / std::string(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return BlobFile{std::move(path), nullptr};
}

void DiskBlobStore::remove(std::string_view name) noexcept {
    if (!isWellFormedName(name)) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(directory_ / std::string(name), ignored);
}

} // namespace veltan::portal
