#pragma once

#include <filesystem>

namespace veltan::portal {

// Held for as long as a process works on a SQLite data folder. One process only may: the
// answer cache and the sign-in counts of a SQLite portal live in its memory, so a second
// portal on the same folder would serve stale answers and count guesses apart. The second
// one is refused at once (std::runtime_error with a message for the operator) rather than
// left waiting. The lock goes with the process, however it ends.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::filesystem::path& folder);
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int fd_ = -1;
};

} // namespace veltan::portal
