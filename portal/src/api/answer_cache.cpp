/*
 * Turns built JSON into an immutable answer with its tags and sends it in the form that fits the
 * request. AnswerCache::get() returns the answer kept for a key or has keptAnswerOf() make one,
 * and sendKeptAnswer() then picks plain or gzipped bytes and may reply 304. The answer is shared
 * by pointer, so many responses can send the same bytes without copying them.
 */
#include "api/answer_cache.h"

#include "http/gzip_encoding.h"

#include <sodium.h>

namespace veltan::portal {

namespace {

// A strong tag from the bytes themselves: two instances that built the same bytes give the same
// tag, and different bytes never share one.
std::string entityTag(const std::string& bytes) {
    unsigned char digest[16];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    // Sixteen digest bytes give 32 hex digits, and the extra place is for the terminating zero
    // sodium_bin2hex writes.
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return '"' + std::string(hex) + '"';
}

} // namespace

// Walks the comma-separated list item by item. For `W/"a", "b"` the items become `"a"` and `"b"`,
// and `tag` has to include its quotes to match. An empty header or empty items match nothing.
bool tagListMatches(std::string_view ifNoneMatch, std::string_view tag) {
    while (!ifNoneMatch.empty()) {
        const std::size_t comma = ifNoneMatch.find(',');
        std::string_view item = ifNoneMatch.substr(0, comma);
        ifNoneMatch =
            comma == std::string_view::npos ? std::string_view() : ifNoneMatch.substr(comma + 1);
        while (!item.empty() && (item.front() == ' ' || item.front() == '\t')) {
            item.remove_prefix(1);
        }
        while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) {
            item.remove_suffix(1);
        }
        if (item == "*") {
            return true;
        }
        if (item.starts_with("W/")) {
            item.remove_prefix(2);
        }
        if (!item.empty() && item == tag) {
            return true;
        }
    }
    return false;
}

void sendKeptAnswer(const Request& request, Response& response, const AnswerCache::Answer& answer) {
    const bool compressed = !answer->gzip.empty() && acceptsGzip(request);
    // Each form has its own tag, so the choice of form must come before the comparison with
    // If-None-Match.
    const std::string& tag = compressed ? answer->gzipTag : answer->identityTag;
    response.setHeader("ETag", tag);
    // Set for plain replies and 304 as well: whenever a gzipped form exists, a shared cache must
    // know that the reply depends on Accept-Encoding.
    if (!answer->gzip.empty()) {
        response.setHeader("Vary", "Accept-Encoding");
    }
    const auto ifNoneMatch = request.headers.find("If-None-Match");
    if (ifNoneMatch != request.headers.end() && tagListMatches(ifNoneMatch->second, tag)) {
        response.status = 304;
        return;
    }
    response.status = 200;
    // The aliasing constructor points at one string but shares ownership of the whole answer, so
    // the bytes outlive their removal from the cache while a response still uses them.
    response.setShared(
        std::shared_ptr<const std::string>(answer, compressed ? &answer->gzip : &answer->identity),
        "application/json; charset=utf-8");
    if (compressed) {
        response.setHeader("Content-Encoding", "gzip");
    }
}

AnswerCache::Answer keptAnswerOf(BuiltAnswer built) {
    auto answer = std::make_shared<KeptAnswer>();
    answer->identity = std::move(built.json);
    answer->identityTag = entityTag(answer->identity);
    // Without a result `gzip` stays empty, which sendKeptAnswer() reads as "plain form only".
    if (auto compressed = gzipIfWorthIt(answer->identity)) {
        answer->gzip = std::move(*compressed);
        answer->gzipTag = entityTag(answer->gzip);
    }
    answer->goodUntil = built.goodUntil;
    return answer;
}

AnswerCache::Answer AnswerCache::get(const std::string& key, const DataVersion& version, Millis now,
                                     const std::function<BuiltAnswer()>& build) {
    return kept_.get(key, version, now, [&build] { return keptAnswerOf(build()); });
}

} // namespace veltan::portal
