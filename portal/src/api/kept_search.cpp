#include "api/kept_search.h"

#include "api/kept_answers.h"
#include "text/clock.h"

#include <algorithm>
#include <cstring>

namespace veltan::portal {

namespace {

// A kind's records change with the list answer that shows them.
KeptAnswerKind listOf(SearchScope kind) {
    switch (kind) {
    case SearchScope::News:
        return KeptAnswerKind::News;
    case SearchScope::Articles:
        return KeptAnswerKind::Knowledge;
    default:
        return KeptAnswerKind::Employees;
    }
}

} // namespace

std::vector<SearchHit> KeptSearch::search(const std::string& foldedQuery, SearchScope scope,
                                          int limitPerKind, const DataVersion& seen) {
    std::vector<SearchHit> hits;
    for (const SearchScope kind :
         {SearchScope::Employees, SearchScope::News, SearchScope::Articles}) {
        if (scope == SearchScope::All || scope == kind) {
            searchKind(kind, foldedQuery, limitPerKind, seen, hits);
        }
    }
    return hits;
}

KeptSearch::Entries::Entries(std::vector<SearchEntry> entries) {
    std::size_t size = 0;
    for (const SearchEntry& entry : entries) {
        size += entry.text.size() + 1;
    }
    texts.reserve(size);
    starts.reserve(entries.size());
    hits.reserve(entries.size());
    for (SearchEntry& entry : entries) {
        starts.push_back(texts.size());
        texts += entry.text;
        texts += '\0';
        hits.push_back(std::move(entry.hit));
    }
}

void KeptSearch::searchKind(SearchScope kind, const std::string& foldedQuery, int limit,
                            const DataVersion& seen, std::vector<SearchHit>& hits) {
    const KeptAnswerKind list = listOf(kind);
    const auto kept = kept_.get(
        std::string(keptAnswerRule(list).key), versionOf(list, seen), currentTimeMs(),
        [this, kind] { return std::make_shared<const Entries>(storage_.search.entries(kind)); });
    // One memmem over the whole kind: its set-up per call cost more than the search itself when
    // it was called once per record.
    const char* const begin = kept->texts.data();
    std::size_t from = 0;
    int found = 0;
    while (found < limit && from < kept->texts.size()) {
        const void* match =
            memmem(begin + from, kept->texts.size() - from, foldedQuery.data(), foldedQuery.size());
        if (match == nullptr) {
            break;
        }
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(match) - begin);
        const auto record = static_cast<std::size_t>(
            std::upper_bound(kept->starts.begin(), kept->starts.end(), offset) -
            kept->starts.begin() - 1);
        hits.push_back(kept->hits[record]);
        ++found;
        from = record + 1 < kept->starts.size() ? kept->starts[record + 1] : kept->texts.size();
    }
}

} // namespace veltan::portal
