#pragma once

#include "http/http_message.h"

#include <optional>
#include <string>
#include <string_view>

namespace veltan::portal {

// The boundary named by a multipart/form-data Content-Type, if any.
std::optional<std::string> multipartBoundary(std::string_view contentType);

// Splits a multipart/form-data body into its parts without copying their content: each part
// points into `body`. Returns nothing when the body is not well formed.
std::optional<MultipartParts> parseMultipart(std::string_view body, std::string_view boundary);

} // namespace veltan::portal
