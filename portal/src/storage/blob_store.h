#pragma once

#include "storage/body_source.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace veltan::portal {

// A stored blob ready to be streamed: a file on disk, or else a source that reads it piece by
// piece.
struct BlobFile {
    std::filesystem::path path;
    std::shared_ptr<BodySource> source;
};

// Uploaded bytes under names the portal makes up (random hex plus an optional extension); a
// name from outside is accepted only in exactly that form, so no path can escape.
class BlobStore {
public:
    virtual ~BlobStore() = default;

    // Stores durably and returns the new name.
    virtual std::string write(std::string_view bytes, std::string_view extension) = 0;
    // The stored bytes as a file to stream; nothing when there is no such blob.
    virtual std::optional<BlobFile> open(std::string_view name) = 0;
    virtual void remove(std::string_view name) noexcept = 0;

    static bool isWellFormedName(std::string_view name);
    static std::string newName(std::string_view extension);
};

// Blobs as files in one folder.
class DiskBlobStore final : public BlobStore {
public:
    explicit DiskBlobStore(std::filesystem::path directory);

    std::string write(std::string_view bytes, std::string_view extension) override;
    std::optional<BlobFile> open(std::string_view name) override;
    void remove(std::string_view name) noexcept override;

private:
    std::filesystem::path directory_;
};

} // namespace veltan::portal
