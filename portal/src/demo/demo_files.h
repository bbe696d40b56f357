#pragma once

#include <string>

namespace veltan::portal {

// A one-page PDF showing one line of ASCII text, for the demo file store.
std::string simplePdf(const std::string& asciiText);

} // namespace veltan::portal
