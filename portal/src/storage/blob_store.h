#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace veltan::portal {

// Uploaded bytes on disk, under names the portal makes up (random hex plus an optional
// extension); a name from outside is accepted only in exactly that form, so no path can escape.
class BlobStore {
public:
    explicit BlobStore(std::filesystem::path directory);

    // Writes durably (temporary file, fsync, rename) and returns the new name.
    std::string write(std::string_view bytes, std::string_view extension);
    // The stored file's path, so that it can be streamed from disk; empty when there is none.
    std::optional<std::filesystem::path> find(std::string_view name) const;
    void remove(std::string_view name) noexcept;

    static bool isWellFormedName(std::string_view name);

private:
    std::filesystem::path directory_;
};

} // namespace veltan::portal
