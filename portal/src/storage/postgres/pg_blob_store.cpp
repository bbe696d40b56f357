/*
 * Stores a blob as one header row with its size and numbered part rows of up to 1 MiB, and reads
 * it back in slices of up to 256 KiB. Opening reads the header and the first slice on one
 * connection, then hands out a source that holds its offset and fetches each later slice on
 * demand. The source keeps a reference to the database, which must therefore outlive it. The
 * header's size tells the reader where to stop, so it must match the bytes in the parts.
 */
#include "storage/postgres/pg_blob_store.h"

#include <algorithm>
#include <stdexcept>

namespace veltan::portal::postgres {

namespace {

// The column keeps its bytes uncompressed (STORAGE EXTERNAL), so a substring reads only the
// stored chunks it covers.
constexpr const char* kSliceQuery = "SELECT substring(bytes FROM ? FOR ?) FROM blob_parts WHERE "
                                    "store = ? AND name = ? AND part = ?";

// Offset and length must stay within one part, since a single row is read. Offset 1310720 is part
// 1, byte 262144, which SQL, counting from 1, calls 262145.
std::string readSlice(PgConnection& c, const std::string& store, const std::string& name,
                      std::uint64_t offset, std::uint64_t length) {
    const std::uint64_t part = offset / PgBlobStore::kPartBytes;
    const std::uint64_t within = offset % PgBlobStore::kPartBytes;
    const PgResult slice = c.run(
        kSliceQuery,
        {std::to_string(within + 1), std::to_string(length), store, name, std::to_string(part)}, {},
        true);
    // A missing row or too few bytes means the part is gone or incomplete; failing here keeps a
    // short body from passing as whole.
    if (slice.rows() != 1 || slice.bytes(0, 0).size() != length) {
        throw std::runtime_error("a blob lacks a piece");
    }
    return std::string(slice.bytes(0, 0));
}

class BlobSlices final : public BodySource {
public:
    BlobSlices(Database& database, std::string store, std::string name, std::uint64_t size)
        : database_(database), store_(std::move(store)), name_(std::move(name)), size_(size) {}

    std::uint64_t size() const override { return size_; }

    std::string next() override {
        // The offset already stands after this piece, so it is handed over once and the next call
        // goes to the database.
        if (!first_.empty()) {
            return std::exchange(first_, std::string());
        }
        std::string slice;
        if (offset_ < size_) {
            database_.readOnce([&](PgConnection& c) { slice = nextSlice(c); });
        }
        return slice;
    }

    // Read with the blob's header, so a blob that is there has its first bytes ready.
    void readFirst(PgConnection& c) {
        // An empty blob has no part rows, so reading one would throw.
        if (size_ > 0) {
            first_ = nextSlice(c);
        }
    }

private:
    std::string nextSlice(PgConnection& c) {
        const std::uint64_t inPart = PgBlobStore::kPartBytes - offset_ % PgBlobStore::kPartBytes;
        // Takes the smallest of a slice, the rest of the part and the rest of the blob: 600 KiB go
        // out as 256, 256 and 88 KiB.
        const std::uint64_t length =
            std::min<std::uint64_t>({PgBlobStore::kSliceBytes, inPart, size_ - offset_});
        std::string slice = readSlice(c, store_, name_, offset_, length);
        // Moves on only once the slice has arrived, so a failed read leaves the position as it
        // was.
        offset_ += length;
        return slice;
    }

    Database& database_;
    std::string store_;
    std::string name_;
    std::uint64_t size_;
    std::uint64_t offset_ = 0;
    std::string first_;
};

} // namespace

PgBlobStore::PgBlobStore(Database& database, std::string store)
    : database_(database), store_(std::move(store)) {}

std::string PgBlobStore::write(std::string_view bytes, std::string_view extension) {
    std::string name = newName(extension);
    database_.bookkeep([&](PgConnection& c) { writeNamed(c, store_, name, bytes); });
    return name;
}

void PgBlobStore::writeNamed(PgConnection& c, const std::string& store, const std::string& name,
                             std::string_view bytes) {
    c.run("INSERT INTO blobs (store, name, size) VALUES (?, ?, ?)",
          {store, name, std::to_string(bytes.size())});
    int part = 0;
    // 2.5 MiB become parts 0 and 1 in full and part 2 with the last half; substr stops at the end
    // by itself. No bytes make no parts.
    for (std::size_t offset = 0; offset < bytes.size(); offset += kPartBytes, ++part) {
        const std::string number = std::to_string(part);
        c.run("INSERT INTO blob_parts (store, name, part, bytes) VALUES (?, ?, ?, ?)",
              {store, name, number, bytes.substr(offset, kPartBytes)}, {false, false, false, true});
    }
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
        auto slices = std::make_shared<BlobSlices>(
            database_, store_, std::string(name), static_cast<std::uint64_t>(header.integer(0, 0)));
        slices->readFirst(c);
        found = BlobFile{{}, std::move(slices)};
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
