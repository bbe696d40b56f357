#pragma once

#include "http/http_message.h"

#include <optional>
#include <string>

namespace veltan::portal {

// Compresses a JSON or text answer with gzip when the caller accepts it, as desktop clients'
// network stacks do by themselves: lists of thousands of records shrink about tenfold.
// Files and small answers are left as they are.
void gzipIfAccepted(const Request& request, Response& response);

bool acceptsGzip(const Request& request);
// The gzip form of a JSON or text answer when it is large enough to be sent compressed.
std::optional<std::string> gzipIfWorthIt(const std::string& text);

} // namespace veltan::portal
