#include "storage/postgres/pg_blob_store.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace veltan::portal::postgres {

namespace {

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error(std::string("cannot copy a blob: ") + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// A copy for one answer; the file goes when the last holder lets go.
struct ScratchFile {
    ScratchFile() = default;
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;
    std::filesystem::path path;
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

} // namespace

PgBlobStore::PgBlobStore(Database& database, std::string store, std::filesystem::path scratch)
    : database_(database), store_(std::move(store)), scratch_(std::move(scratch)) {
    std::filesystem::create_directories(scratch_);
}

std::string PgBlobStore::write(std::string_view bytes, std::string_view extension) {
    std::string name = newName(extension);
    writeNamed(name, bytes);
    return name;
}

void PgBlobStore::writeNamed(const std::string& name, std::string_view bytes) {
    database_.bookkeep([&](PgConnection& c) {
        c.run("INSERT INTO blobs (store, name, size) VALUES (?, ?, ?)",
              {store_, name, std::to_string(bytes.size())});
        int part = 0;
        for (std::size_t offset = 0; offset < bytes.size(); offset += kPartBytes, ++part) {
            const std::string number = std::to_string(part);
            c.run("INSERT INTO blob_parts (store, name, part, bytes) VALUES (?, ?, ?, ?)",
                  {store_, name, number, bytes.substr(offset, kPartBytes)},
                  {false, false, false, true});
        }
    });
}

std::optional<BlobFile> PgBlobStore::open(std::string_view name) {
    if (!isWellFormedName(name)) {
        return std::nullopt;
    }
    std::optional<BlobFile> found;
    database_.readRaw([&](PgConnection& c) {
        const PgResult header =
            c.run("SELECT size FROM blobs WHERE store = ? AND name = ?", {store_, name});
        if (header.rows() == 0) {
            return;
        }
        const std::int64_t size = header.integer(0, 0);

        std::string pattern = (scratch_ / "blob-XXXXXX").string();
        const int fd = ::mkstemp(pattern.data());
        if (fd < 0) {
            throw std::runtime_error("cannot make a copy of a blob");
        }
        // Made in place: a temporary copy would remove the file as it goes.
        auto file = std::make_shared<ScratchFile>();
        file->path = pattern;
        try {
            const auto parts = static_cast<std::int64_t>(
                (static_cast<std::size_t>(size) + kPartBytes - 1) / kPartBytes);
            for (std::int64_t part = 0; part < parts; ++part) {
                const PgResult piece =
                    c.run("SELECT bytes FROM blob_parts WHERE store = ? AND name = ? AND part = ?",
                          {store_, name, std::to_string(part)}, {}, true);
                if (piece.rows() != 1) {
                    throw std::runtime_error("a blob lacks a piece");
                }
                writeAll(fd, piece.bytes(0, 0));
            }
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
        found = BlobFile{file->path, file};
    });
    return found;
}

void PgBlobStore::remove(std::string_view name) noexcept {
    try {
        database_.bookkeep([&](PgConnection& c) {
            c.run("DELETE FROM blobs WHERE store = ? AND name = ?", {store_, name});
        });
    } catch (...) {
        // A blob left behind costs space only; the record that named it is gone.
    }
}

} // namespace veltan::portal::postgres
