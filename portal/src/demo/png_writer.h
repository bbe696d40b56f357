#pragma once

#include <string>

namespace veltan::portal {

// A small picture for the demo company: the accent gradient with a few soft shapes, its look
// chosen by `variant`. Encoded as a real PNG, so clients and browsers show it.
std::string demoPicturePng(int width, int height, int variant);

} // namespace veltan::portal
