#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace veltan::portal {

struct ImageType {
    std::string extension;   // without the dot: png, jpg, gif, webp
    std::string contentType; // image/png, ...
};

// Judged from the bytes, never from the name or type the client claims, so that nothing but a
// raster image is ever served from the image address (no SVG with scripts, no HTML).
std::optional<ImageType> sniffImageType(std::string_view bytes);

std::optional<ImageType> imageTypeForExtension(std::string_view extension);

} // namespace veltan::portal
