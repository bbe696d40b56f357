#pragma once

#include "http/authenticator.h"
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
    BlobStore images;
    BlobStore files;
    Authenticator authenticator{storage.sessions};
    LoginThrottle loginThrottle{};

    std::string imageUrl(const std::string& imageName) const {
        return publicUrl + "/api/images/" + imageName;
    }
};

} // namespace veltan::portal
