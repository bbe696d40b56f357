#pragma once

#include "app/answer_cache.h"
#include "app/clock.h"
#include "app/kept_answers.h"
#include "http/authenticator.h"
#include "http/json_reply.h"
#include "security/login_throttle.h"
#include "security/password_hasher.h"
#include "security/token_issuer.h"
#include "storage/blob_store.h"
#include "storage/storage.h"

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
    Authenticator authenticator{storage.sessions};
    AnswerCache keptAnswers{};
    // The largest request body taken (the engine's limit); clients learn it from GET /api/update.
    std::size_t maxUploadBytes = 0;

    // An answer kept between requests (see kept_answers.h), built by `build` only when a write
    // has changed what it is made of since it was last built, or its time is over.
    void sendKept(const Request& request, Response& response, KeptAnswerKind kind,
                  const std::function<BuiltAnswer()>& build) {
        const auto& rule = keptAnswerRule(kind);
        const auto answer =
            keptAnswers.get(std::string(rule.key), versionOf(kind, storage.changes.version()),
                            currentTimeMs(), build);
        sendKeptAnswer(request, response, answer);
    }

    // A list answer kept between requests.
    template <typename Read, typename ToJson>
    void sendList(const Request& request, Response& response, KeptAnswerKind kind, Read read,
                  ToJson toJson) {
        sendKept(request, response, kind,
                 [&] { return BuiltAnswer{jsonArrayText(read(), toJson)}; });
    }

    std::string imageUrl(const std::string& imageName) const {
        return publicUrl + "/api/images/" + imageName;
    }
};

} // namespace veltan::portal
