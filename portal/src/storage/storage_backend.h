#pragma once

#include "security/login_throttle.h"
#include "storage/blob_store.h"
#include "storage/storage.h"

#include <memory>

namespace veltan::portal {

// Everything the portal keeps, in whichever backend holds it: records, uploaded bytes and the
// sign-in throttle's counts.
class StorageBackend {
public:
    virtual ~StorageBackend() = default;
    virtual Storage storage() = 0;
    virtual BlobStore& images() = 0;
    virtual BlobStore& files() = 0;
    virtual LoginThrottle& loginThrottle() = 0;
    // Held while a starting portal looks whether the storage is empty and fills it, so that
    // instances started together create the first accounts once.
    virtual std::shared_ptr<const void> lockFirstStart() = 0;
    // Called once on a graceful stop.
    virtual void close() {}
};

} // namespace veltan::portal
