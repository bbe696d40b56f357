/*
 * Answers a search by walking employees, news and articles in that order and appending the hits of
 * each wanted kind to one list. A kind's records come from `kept_`, under the key and data version
 * of the list answer for the same kind, and storage is read in the callback handed to it. The text
 * search returns record numbers, which then pick the hits.
 */
#include "api/kept_search.h"

#include "api/kept_answers.h"
#include "text/clock.h"

#include <algorithm>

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

namespace {

std::vector<std::string> textsOf(const std::vector<SearchEntry>& entries) {
    std::vector<std::string> texts;
    texts.reserve(entries.size());
    for (const SearchEntry& entry : entries) {
        texts.push_back(entry.text);
    }
    return texts;
}

std::vector<SearchHit> hitsOf(std::vector<SearchEntry>& entries) {
    std::vector<SearchHit> hits;
    hits.reserve(entries.size());
    for (SearchEntry& entry : entries) {
        hits.push_back(std::move(entry.hit));
    }
    return hits;
}

} // namespace

// Both lists are filled in the order of `entries`, so number i in `texts` and in `hits` is the
// same record.
KeptSearch::Entries::Entries(std::vector<SearchEntry> entries)
    : texts(textsOf(entries)), hits(hitsOf(entries)) {}

void KeptSearch::searchKind(SearchScope kind, const std::string& foldedQuery, int limit,
                            const DataVersion& seen, std::vector<SearchHit>& hits) {
    const KeptAnswerKind list = listOf(kind);
    const auto kept = kept_.get(
        std::string(keptAnswerRule(list).key), versionOf(list, seen), currentTimeMs(),
        [this, kind] { return std::make_shared<const Entries>(storage_.search.entries(kind)); });
    // The limit is clamped before the cast: -1 cast to an unsigned size would be a huge limit,
    // while here it becomes 0 and gives no hits.
    for (const std::size_t record :
         kept->texts.find(foldedQuery, static_cast<std::size_t>(std::max(limit, 0)))) {
        hits.push_back(kept->hits[record]);
    }
}

} // namespace veltan::portal
