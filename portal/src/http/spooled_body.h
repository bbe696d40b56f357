#pragma once

#include <filesystem>
#include <string_view>

namespace veltan::portal {

// A request body that was written to a file as it arrived, mapped read-only for parsing. The
// pages belong to the file, not to the heap, and the file is removed with this object.
class SpooledBody {
public:
    // Makes a fresh empty file in `directory` for the body to be written to.
    explicit SpooledBody(const std::filesystem::path& directory);
    SpooledBody(const SpooledBody&) = delete;
    SpooledBody& operator=(const SpooledBody&) = delete;
    ~SpooledBody();

    const std::filesystem::path& path() const { return path_; }
    // Maps the finished file; the view stays valid as long as this object.
    std::string_view map();

private:
    std::filesystem::path path_;
    void* mapping_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace veltan::portal
