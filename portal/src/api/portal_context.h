#pragma once

#include "api/answer_cache.h"
#include "api/authenticator.h"
#include "api/kept_answers.h"
#include "api/kept_search.h"
#include "http/json_reply.h"
#include "security/login_throttle.h"
#include "security/password_hasher.h"
#include "security/token_issuer.h"
#include "storage/blob_store.h"
#include "storage/storage.h"
#include "text/clock.h"

#include <array>
#include <functional>
#include <string>

namespace veltan::portal {

// Everything a request handler needs, built once at start.
struct PortalContext {
    Storage storage;
    std::string publicUrl; // without a trailing slash
    PasswordHasher hasher;
    TokenIssuer tokens;
    BlobStore& images;
    BlobStore& files;
    LoginThrottle& loginThrottle;
    Authenticator authenticator{storage.sessions, storage.changes};
    AnswerCache keptAnswers{};
    KeptSearch search{storage};
    // How each kept answer is built, given by its route when it registers.
    std::array<std::function<BuiltAnswer()>, kKeptAnswers.size()> keptBuilders{};
    // The largest request body taken (the engine's limit); clients learn it from GET /api/update.
    std::size_t maxUploadBytes = 0;

    void keepAnswer(KeptAnswerKind kind, std::function<BuiltAnswer()> build) {
        keptBuilders[static_cast<std::size_t>(kind)] = std::move(build);
    }

    // A list answer kept between requests.
    template <typename Read, typename ToJson>
    void keepList(KeptAnswerKind kind, Read read, ToJson toJson) {
        keepAnswer(kind, [read, toJson] { return BuiltAnswer{jsonArrayText(read(), toJson)}; });
    }

    // An answer kept between requests (see kept_answers.h), built only when a write has changed
    // what it is made of since it was last built, or its time is over; at least as new as the
    // data the caller's request saw.
    void sendKept(const Caller& caller, const Request& request, Response& response,
                  KeptAnswerKind kind) {
        sendKeptAnswer(request, response, keptAnswer(kind, caller.seen));
    }

    AnswerCache::Answer keptAnswer(KeptAnswerKind kind, const DataVersion& version) {
        const auto& rule = keptAnswerRule(kind);
        return keptAnswers.get(std::string(rule.key), versionOf(kind, version), currentTimeMs(),
                               keptBuilders[static_cast<std::size_t>(kind)]);
    }

    // Builds every kept answer that a write or the time has made outdated, so that the next
    // request finds it ready instead of waiting for the build.
    void buildOutdatedAnswers(const DataVersion& version) {
        for (const auto& rule : kKeptAnswers) {
            if (keptBuilders[static_cast<std::size_t>(rule.kind)]) {
                keptAnswer(rule.kind, version);
            }
        }
    }

    std::string imageUrl(const std::string& imageName) const {
        return publicUrl + "/api/images/" + imageName;
    }
};

} // namespace veltan::portal
