#pragma once

#include "http/http_message.h"
#include "storage/blob_store.h"

namespace veltan::portal {

// Answers with a stored blob, however its store keeps it.
inline void sendBlob(Response& response, BlobFile blob, const std::string& contentType) {
    if (blob.source) {
        response.setSource(std::move(blob.source), contentType);
    } else {
        response.setFile(std::move(blob.path), contentType);
    }
}

} // namespace veltan::portal
