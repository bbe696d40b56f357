#include "api/kept_search.h"

#include "api/kept_answers.h"
#include "text/clock.h"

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

void KeptSearch::searchKind(SearchScope kind, const std::string& foldedQuery, int limit,
                            const DataVersion& seen, std::vector<SearchHit>& hits) {
    const KeptAnswerKind list = listOf(kind);
    const auto kept = kept_.get(std::string(keptAnswerRule(list).key), versionOf(list, seen),
                                currentTimeMs(), [this, kind] {
                                    auto read = std::make_shared<Entries>();
                                    read->entries = storage_.search.entries(kind);
                                    return std::shared_ptr<const Entries>(std::move(read));
                                });
    int found = 0;
    for (const SearchEntry& entry : kept->entries) {
        if (found == limit) {
            break;
        }
        // glibc's memmem skips ahead by the whole needle; a search for its first byte alone
        // stops at nearly every Cyrillic letter, which all begin with the same one or two.
        if (memmem(entry.text.data(), entry.text.size(), foldedQuery.data(), foldedQuery.size()) !=
            nullptr) {
            hits.push_back(entry.hit);
            ++found;
        }
    }
}

} // namespace veltan::portal
