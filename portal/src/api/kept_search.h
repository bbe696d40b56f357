#pragma once

#include "api/kept_by_version.h"
#include "api/search_texts.h"
#include "storage/storage.h"

#include <string>
#include <vector>

namespace veltan::portal {

// Search answered from memory: each kind's records are read with their folded texts once per
// data version, in the order hits are listed, and a query walks them until it has its hits. A
// query costs no database work and no sorting, whatever the size of the company; a write makes
// the next query of that kind read its records again.
class KeptSearch {
public:
    explicit KeptSearch(Storage& storage) : storage_(storage) {}

    // `foldedQuery` is already case-folded; matching is by substring. The records are at least
    // as new as the data version `seen`.
    std::vector<SearchHit> search(const std::string& foldedQuery, SearchScope scope,
                                  int limitPerKind, const DataVersion& seen);

private:
    // A kind's folded texts and, in the same order, the hits they give.
    struct Entries {
        SearchTexts texts;
        std::vector<SearchHit> hits;
        Millis goodUntil = std::numeric_limits<Millis>::max();

        explicit Entries(std::vector<SearchEntry> entries);
    };

    void searchKind(SearchScope kind, const std::string& foldedQuery, int limit,
                    const DataVersion& seen, std::vector<SearchHit>& hits);

    Storage& storage_;
    KeptByVersion<Entries> kept_;
};

} // namespace veltan::portal
