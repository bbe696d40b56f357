#pragma once

#include "http/http_message.h"
#include <string>

namespace veltan::portal {

struct PortalContext;

// Stores an uploaded image after checking from its bytes that it is one; returns the stored
// name. Anything else is a 400.
std::string storeImage(PortalContext& context, const MultipartPart& part);

} // namespace veltan::portal
