/*
 * Shares one built text among callers that ask for the same key and generation. The mutex guards
 * only the map; building and waiting happen outside it, so a slow build does not hold up other
 * keys.
 */
#include "http/response_cache.h"

namespace veltan::portal {

ResponseCache::Body ResponseCache::get(const std::string& key, std::uint64_t generation,
                                       const std::function<std::string()>& build) {
    std::promise<Body> promise;
    bool owner = false;
    std::shared_future<Body> body;
    {
        std::lock_guard lock(mutex_);
        auto found = entries_.find(key);
        if (found != entries_.end() && found->second.generation == generation) {
            // With generation 7 cached, a request at 7 shares it, one at 8 replaces it, and one at
            // 6 leaves it alone.
            body = found->second.body;
        } else if (found == entries_.end() || found->second.generation < generation) {
            body = promise.get_future().share();
            entries_[key] = Entry{generation, body};
            owner = true;
        }
    }
    if (!owner && !body.valid()) {
        // A newer answer is already cached: this request read older data, build it alone.
        return std::make_shared<const std::string>(build());
    }
    if (owner) {
        try {
            promise.set_value(std::make_shared<const std::string>(build()));
        } catch (...) {
            // Callers already waiting get the same exception; removing the entry lets the next
            // call build again. The generation is compared because a newer entry may have taken
            // its place meanwhile.
            promise.set_exception(std::current_exception());
            std::lock_guard lock(mutex_);
            const auto found = entries_.find(key);
            if (found != entries_.end() && found->second.generation == generation) {
                entries_.erase(found);
            }
        }
    }
    return body.get();
}

} // namespace veltan::portal
