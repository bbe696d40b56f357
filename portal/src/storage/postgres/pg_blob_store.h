#pragma once

#include "storage/blob_store.h"
#include "storage/postgres/pg_database.h"

namespace veltan::portal::postgres {

// Blobs in the database, in pieces of a mebibyte, so every instance serves every upload. An
// answer reads a blob a slice at a time as it is sent, each slice in a short read of its own,
// so no blob is ever whole in memory or copied to disk, and no connection is held while a
// slow client reads. A blob deleted while it is being sent cuts that answer off.
class PgBlobStore final : public BlobStore {
public:
    PgBlobStore(Database& database, std::string store);

    std::string write(std::string_view bytes, std::string_view extension) override;
    // Stores bytes under a name given, in the caller's transaction (a copy from another store).
    static void writeNamed(PgConnection& c, const std::string& store, const std::string& name,
                           std::string_view bytes);
    std::optional<BlobFile> open(std::string_view name) override;
    void remove(std::string_view name) noexcept override;

    static constexpr std::size_t kPartBytes = 1024 * 1024;
    // What one answer holds in memory at a time; a part is read in this many slices.
    static constexpr std::size_t kSliceBytes = 256 * 1024;

private:
    Database& database_;
    std::string store_;
};

} // namespace veltan::portal::postgres
