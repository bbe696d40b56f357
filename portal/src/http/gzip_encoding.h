#pragma once

#include "http/http_message.h"

namespace veltan::portal {

// Compresses a JSON or text answer with gzip when the caller accepts it, as desktop clients'
// network stacks do by themselves: lists of thousands of records shrink about tenfold.
// Files and small answers are left as they are.
void gzipIfAccepted(const Request& request, Response& response);

} // namespace veltan::portal
