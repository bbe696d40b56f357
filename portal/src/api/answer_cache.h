#pragma once

#include "api/kept_by_version.h"
#include "http/http_message.h"
#include "storage/storage.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace veltan::portal {

// One answer as it is sent: its JSON text and, when large enough to be compressed, the same
// text gzipped, each with the strong entity tag of its bytes.
struct KeptAnswer {
    std::string identity;
    std::string gzip; // empty when the answer is sent uncompressed to everyone
    std::string identityTag;
    std::string gzipTag;
    // Until when the answer stays right without a write (answers that depend on the time).
    Millis goodUntil = std::numeric_limits<Millis>::max();
};

// What a build gives: the JSON text and until when it stays right.
struct BuiltAnswer {
    std::string json;
    Millis goodUntil = std::numeric_limits<Millis>::max();
};

// Answers built once per data version and kept serialised and compressed until a write changes
// what they hold.
class AnswerCache {
public:
    using Answer = std::shared_ptr<const KeptAnswer>;

    // The answer of `key` for data at `version` (only the areas the answer is made of; the others
    // zero) at time `now`, kept or built by `build`.
    Answer get(const std::string& key, const DataVersion& version, Millis now,
               const std::function<BuiltAnswer()>& build);

private:
    KeptByVersion<KeptAnswer> kept_;
};

// Serialises and compresses a built answer (gzip at the level every answer has always used).
AnswerCache::Answer keptAnswerOf(BuiltAnswer built);

// True when `ifNoneMatch` (the request header) names `tag`, or is "*". Weak tags compare by their
// opaque part, as RFC 9110 asks for If-None-Match.
bool tagListMatches(std::string_view ifNoneMatch, std::string_view tag);

// Sends the kept answer in the form the request accepts, with its tag; 304 without a body when the
// request already holds those bytes.
void sendKeptAnswer(const Request& request, Response& response, const AnswerCache::Answer& answer);

} // namespace veltan::portal
