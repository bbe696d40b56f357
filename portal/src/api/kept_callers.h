#pragma once

#include "storage/storage.h"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace veltan::portal {

// Who stands behind each access token, as last read, kept while nothing written since could have
// changed it: the token ended early (renewal, ended session) or its account changed (role,
// department, deletion). Every request names its caller, and on a database of its own server that
// look-up costs a round trip; a data version read for the request anyway replaces it.
class KeptCallers {
public:
    // The areas whose writes may change who a token stands for.
    static constexpr DataAreas kMadeOf =
        areaBit(DataArea::People) | areaBit(DataArea::Departments) | areaBit(DataArea::Sessions);

    explicit KeptCallers(std::size_t capacity = 100'000) : capacity_(capacity) {}

    // The owner of `digest` kept for data at `version` whose token is still live at `now`.
    std::optional<SessionOwner> find(const std::string& digest, const DataVersion& version,
                                     Millis now) const;
    // Keeps `owner`, read after `version` was.
    void keep(const std::string& digest, const DataVersion& version, SessionOwner owner);

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    // Every entry was read at `version_`: a look-up at another version finds none.
    DataVersion version_{};
    std::unordered_map<std::string, SessionOwner> owners_;
};

} // namespace veltan::portal
