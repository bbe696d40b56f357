#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace veltan::portal {

// Keeps the text of list answers that are the same for every caller (the whole employee list,
// the departments, ...) until the next write to storage. Many clients asking for the same list
// at once cost one read and one serialisation: the first builds it, the others wait for it.
class ResponseCache {
public:
    using Body = std::shared_ptr<const std::string>;

    // The text of `key` as built at `generation`, from the cache or from `build`.
    Body get(const std::string& key, std::uint64_t generation,
             const std::function<std::string()>& build);

private:
    struct Entry {
        std::uint64_t generation = 0;
        std::shared_future<Body> body;
    };

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

} // namespace veltan::portal
