#pragma once

#include "storage/storage.h"

#include <functional>
#include <future>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace veltan::portal {

// Values built once per data version and kept until a write changes what they are made of, or
// their time is over. Many requests arriving together for a value that is missing or outdated
// cost one build: the first builds it, the others wait for it. `T` tells how long it stays right
// in `goodUntil`.
template <typename T> class KeptByVersion {
public:
    using Value = std::shared_ptr<const T>;

    // The value of `key` for data at `version` (only the areas it is made of; the others zero)
    // at time `now`, kept or built by `build`.
    Value get(const std::string& key, const DataVersion& version, Millis now,
              const std::function<Value()>& build) {
        std::promise<Value> promise;
        std::shared_future<Value> value;
        bool owner = false;
        {
            std::lock_guard lock(mutex_);
            auto found = entries_.find(key);
            const bool current = found != entries_.end() && found->second.version == version &&
                                 (!found->second.ready || now < found->second.goodUntil);
            if (current) {
                value = found->second.value;
            } else if (found == entries_.end() || covers(version, found->second.version)) {
                value = promise.get_future().share();
                entries_[key] = Entry{version, value, false};
                owner = true;
            }
        }
        if (!value.valid()) {
            // A newer value is kept already: this request saw older data, so it builds its own.
            return build();
        }
        if (owner) {
            try {
                Value built = build();
                {
                    std::lock_guard lock(mutex_);
                    const auto found = entries_.find(key);
                    if (found != entries_.end() && found->second.version == version) {
                        found->second.ready = true;
                        found->second.goodUntil = built->goodUntil;
                    }
                }
                promise.set_value(std::move(built));
            } catch (...) {
                {
                    std::lock_guard lock(mutex_);
                    const auto found = entries_.find(key);
                    if (found != entries_.end() && found->second.version == version &&
                        !found->second.ready) {
                        entries_.erase(found);
                    }
                }
                promise.set_exception(std::current_exception());
            }
        }
        return value.get();
    }

private:
    struct Entry {
        DataVersion version{};
        std::shared_future<Value> value;
        bool ready = false;
        Millis goodUntil = std::numeric_limits<Millis>::max();
    };

    static bool covers(const DataVersion& newer, const DataVersion& older) {
        for (std::size_t area = 0; area < newer.size(); ++area) {
            if (newer[area] < older[area]) {
                return false;
            }
        }
        return true;
    }

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

} // namespace veltan::portal
