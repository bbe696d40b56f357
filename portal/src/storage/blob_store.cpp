#include "storage/blob_store.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sodium.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace veltan::portal {

namespace {

constexpr std::size_t kRandomHexLength = 32;

std::string randomHexName() {
    std::array<unsigned char, kRandomHexLength / 2> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    std::string hex(kRandomHexLength + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes.data(), bytes.size());
    hex.pop_back();
    return hex;
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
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

BlobStore::BlobStore(std::filesystem::path directory) : directory_(std::move(directory)) {
    std::filesystem::create_directories(directory_);
}

bool BlobStore::isWellFormedName(std::string_view name) {
    if (name.size() < kRandomHexLength) {
        return false;
    }
    for (std::size_t i = 0; i < kRandomHexLength; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    const std::string_view rest = name.substr(kRandomHexLength);
    if (rest.empty()) {
        return true;
    }
    if (rest.size() < 2 || rest.size() > 6 || rest[0] != '.') {
        return false;
    }
    for (const char c : rest.substr(1)) {
        if (!(c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return true;
}

std::string BlobStore::write(std::string_view bytes, std::string_view extension) {
    const std::string name =
        randomHexName() + (extension.empty() ? "" : "." + std::string(extension));
    const std::filesystem::path target = directory_ / name;
    const std::filesystem::path temporary = directory_ / (name + ".part");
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
    std::filesystem::rename(temporary, target);
    return name;
}

std::optional<std::filesystem::path> BlobStore::find(std::string_view name) const {
    if (!isWellFormedName(name)) {
        return std::nullopt;
    }
    std::filesystem::path path = directory_ / std::string(name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    return path;
}

void BlobStore::remove(std::string_view name) noexcept {
    if (!isWellFormedName(name)) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove(directory_ / std::string(name), ignored);
}

} // namespace veltan::portal
