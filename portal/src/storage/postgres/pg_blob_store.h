#pragma once

#include "storage/blob_store.h"
#include "storage/postgres/pg_database.h"

#include <filesystem>

namespace veltan::portal::postgres {

// Blobs in the database, in pieces of a mebibyte, so every instance serves every upload. An
// answer streams a copy made piece by piece in a local folder, removed once it is sent; no
// blob is ever whole in memory.
class PgBlobStore final : public BlobStore {
public:
    PgBlobStore(Database& database, std::string store, std::filesystem::path scratch);

    std::string write(std::string_view bytes, std::string_view extension) override;
    // Stores bytes under a name given (a copy from another store).
    void writeNamed(const std::string& name, std::string_view bytes);
    std::optional<BlobFile> open(std::string_view name) override;
    void remove(std::string_view name) noexcept override;

    static constexpr std::size_t kPartBytes = 1024 * 1024;

private:
    Database& database_;
    std::string store_;
    std::filesystem::path scratch_;
};

} // namespace veltan::portal::postgres
