/*
 * Finds the texts that contain a query, using an index from runs of three bytes to the records
 * that hold them. The constructor joins the texts into one string and lists each bucket's records;
 * `find` reads only the shortest list among the query's runs and confirms each candidate, and
 * `scan` handles shorter queries. Results come in record order.
 */
#include "api/search_texts.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace veltan::portal {

// The shift leaves a value from 0 to 65535 that indexes the bucket arrays unchecked, so `kBuckets`
// must be at least 65536. The cast to unsigned char keeps bytes from 0x80 up from turning
// negative.
std::size_t SearchTexts::bucketOf(const char* three) {
    const auto byte = [three](int i) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(three[i]));
    };
    const std::uint32_t run = (byte(0) << 16) | (byte(1) << 8) | byte(2);
    return (run * 2654435761u) >> 16;
}

SearchTexts::SearchTexts(const std::vector<std::string>& texts) {
    std::size_t size = 0;
    for (const std::string& text : texts) {
        size += text.size() + 1;
    }
    texts_.reserve(size);
    starts_.reserve(texts.size());
    for (const std::string& text : texts) {
        // "ab" and "c" are joined as ab\0c\0 with starts 0 and 3. The zero byte keeps a query
        // without zero bytes from matching across two texts.
        starts_.push_back(texts_.size());
        texts_ += text;
        texts_ += '\0';
    }

    // Two passes: count each bucket's records, then place them; a record counts once per bucket.
    constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> lastRecord(kBuckets, kNone);
    std::vector<std::uint32_t> counts(kBuckets + 1, 0);
    const auto eachBucket = [&](auto&& visit) {
        for (std::size_t record = 0; record < texts.size(); ++record) {
            const std::string& text = texts[record];
            // Texts under three bytes enter no bucket, which loses nothing: they cannot contain a
            // query that uses the index.
            for (std::size_t at = 0; at + 3 <= text.size(); ++at) {
                const std::size_t bucket = bucketOf(text.data() + at);
                if (lastRecord[bucket] != record) {
                    lastRecord[bucket] = static_cast<std::uint32_t>(record);
                    visit(bucket, static_cast<std::uint32_t>(record));
                }
            }
        }
    };
    eachBucket([&](std::size_t bucket, std::uint32_t) { ++counts[bucket + 1]; });
    firstHolder_.assign(kBuckets + 1, 0);
    // Running sums turn counts into ranges: with 2 and 1 records in the first two buckets the
    // bounds are 0, 2, 3, and bucket b owns the slots from `firstHolder_[b]` up to `firstHolder_[b
    // + 1]`.
    for (std::size_t bucket = 0; bucket < kBuckets; ++bucket) {
        firstHolder_[bucket + 1] = firstHolder_[bucket] + counts[bucket + 1];
    }
    holders_.resize(firstHolder_[kBuckets]);
    std::vector<std::uint32_t> next(firstHolder_.begin(), firstHolder_.end() - 1);
    // Without this reset, a record that was the last one counted in a bucket could be taken for
    // already placed and be skipped.
    lastRecord.assign(kBuckets, kNone);
    eachBucket(
        [&](std::size_t bucket, std::uint32_t record) { holders_[next[bucket]++] = record; });
}

std::string_view SearchTexts::text(std::size_t record) const {
    // The end is the next text's start, or the end of the string for the last text; one less drops
    // the zero byte. With starts 0 and 3, text 0 has length 3 - 1 - 0 = 2.
    const std::size_t end = record + 1 < starts_.size() ? starts_[record + 1] : texts_.size();
    return std::string_view(texts_).substr(starts_[record], end - 1 - starts_[record]);
}

std::vector<std::size_t> SearchTexts::find(std::string_view query, std::size_t limit) const {
    if (query.size() < 3) {
        return scan(query, limit);
    }
    // A text containing the query holds each of its runs, so any one bucket's list includes every
    // match, and the shortest costs least to check.
    std::size_t rarest = bucketOf(query.data());
    for (std::size_t at = 1; at + 3 <= query.size(); ++at) {
        const std::size_t bucket = bucketOf(query.data() + at);
        if (firstHolder_[bucket + 1] - firstHolder_[bucket] <
            firstHolder_[rarest + 1] - firstHolder_[rarest]) {
            rarest = bucket;
        }
    }
    std::vector<std::size_t> found;
    for (std::uint32_t at = firstHolder_[rarest]; at < firstHolder_[rarest + 1]; ++at) {
        if (found.size() == limit) {
            break;
        }
        const std::string_view candidate = text(holders_[at]);
        // The check is needed because different runs can share a bucket, and holding one run does
        // not mean holding the whole query.
        if (memmem(candidate.data(), candidate.size(), query.data(), query.size()) != nullptr) {
            found.push_back(holders_[at]);
        }
    }
    return found;
}

// Queries of one or two bytes hold no run of three: every text is read, in one piece.
std::vector<std::size_t> SearchTexts::scan(std::string_view query, std::size_t limit) const {
    std::vector<std::size_t> found;
    const char* const begin = texts_.data();
    std::size_t from = 0;
    while (found.size() < limit && from < texts_.size()) {
        const void* match = memmem(begin + from, texts_.size() - from, query.data(), query.size());
        if (match == nullptr) {
            break;
        }
        const auto offset = static_cast<std::size_t>(static_cast<const char*>(match) - begin);
        // The last start not beyond the match is its record: with starts 0 and 3, offset 3 gives
        // record 1.
        const auto record = static_cast<std::size_t>(
            std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin() - 1);
        found.push_back(record);
        // Jumps to the next text, so a record with several matches is listed once.
        from = record + 1 < starts_.size() ? starts_[record + 1] : texts_.size();
    }
    return found;
}

} // namespace veltan::portal
