#pragma once

#include "http/http_message.h"

#include <string_view>

namespace veltan::portal {

// Fills the request's path (percent-decoded) and query parameters (percent-decoded, `+` as a
// space) from the request target as it came on the request line.
void readRequestTarget(std::string_view target, Request& request);

} // namespace veltan::portal
