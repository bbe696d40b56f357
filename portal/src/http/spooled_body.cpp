/*
 * Holds a request body in a uniquely named file and hands its bytes back as one read-only view.
 * The constructor leaves an empty file behind, and path() tells where to write. The body must be
 * complete before the first map(), because that call fixes the size and later calls return the
 * same mapping.
 */
#include "http/spooled_body.h"

#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <unistd.h>

namespace veltan::portal {

SpooledBody::SpooledBody(const std::filesystem::path& directory) {
    std::filesystem::create_directories(directory);
    std::string pattern = (directory / "body-XXXXXX").string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot create a file for a request body");
    }
    ::close(fd);
    path_ = pattern;
}

SpooledBody::~SpooledBody() {
    if (mapping_ != nullptr) {
        ::munmap(mapping_, size_);
    }
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
}

std::string_view SpooledBody::map() {
    if (mapping_ != nullptr) {
        return {static_cast<const char*>(mapping_), size_};
    }
    const int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        throw std::runtime_error("cannot read a request body back");
    }
    const off_t size = ::lseek(fd, 0, SEEK_END);
    // An empty body is not an error: mmap refuses a zero length, so size 0 skips it and yields an
    // empty view.
    if (size > 0) {
        void* mapped =
            ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            mapping_ = mapped;
            size_ = static_cast<std::size_t>(size);
        }
    }
    ::close(fd);
    if (size > 0 && mapping_ == nullptr) {
        throw std::runtime_error("cannot map a request body");
    }
    return {static_cast<const char*>(mapping_), size_};
}

} // namespace veltan::portal
