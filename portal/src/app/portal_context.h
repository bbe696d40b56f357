#pragma once

#include "http/authenticator.h"
#include "http/json_reply.h"
#include "http/response_cache.h"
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
    ResponseCache listCache{};

    // A list answer that is the same for every caller, served from the cache while storage
    // has not changed.
    template <typename Read, typename ToJson>
    void sendList(Response& response, const std::string& key, Read read, ToJson toJson) {
        const auto body = listCache.get(key, storage.changes.generation(),
                                        [&] { return jsonArrayText(read(), toJson); });
        sendJsonText(response, *body);
    }

    std::string imageUrl(const std::string& imageName) const {
        return publicUrl + "/api/images/" + imageName;
    }
};

} // namespace veltan::portal
