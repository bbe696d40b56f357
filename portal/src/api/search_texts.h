#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace veltan::portal {

// The folded search texts of one kind of record, in hit order, and which records hold each run
// of three bytes. A query looks only at the records that hold its rarest run, instead of reading
// every text: a company's worth of names is a few megabytes per query otherwise.
class SearchTexts {
public:
    explicit SearchTexts(const std::vector<std::string>& texts);

    // The first `limit` records (their places in the texts given) whose text holds `query`, in
    // order.
    std::vector<std::size_t> find(std::string_view query, std::size_t limit) const;


private:
    static constexpr std::size_t kBuckets = 1 << 16;
    static std::size_t bucketOf(const char* three);

    std::string_view text(std::size_t record) const;
    std::vector<std::size_t> scan(std::string_view query, std::size_t limit) const;

    // Every text, each ended by a NUL that no query holds, so a match never spans two.
    std::string texts_;
    std::vector<std::size_t> starts_;
    // The records holding a run that falls in a bucket, ascending: bucket b's are
    // holders_[firstHolder_[b]] up to holders_[firstHolder_[b + 1]].
    std::vector<std::uint32_t> firstHolder_;
    std::vector<std::uint32_t> holders_;
};

} // namespace veltan::portal
