/*
 * Names a raster image format from the leading bytes of its content or from a file extension,
 * answering with a copy of one of four shared constants. The picture itself is not decoded.
 */
#include "text/image_type.h"

namespace veltan::portal {

namespace {

const ImageType kPng{"png", "image/png"};
const ImageType kJpeg{"jpg", "image/jpeg"};
const ImageType kGif{"gif", "image/gif"};
const ImageType kWebp{"webp", "image/webp"};

} // namespace

std::optional<ImageType> sniffImageType(std::string_view bytes) {
    if (bytes.starts_with(std::string_view("\x89PNG\r\n\x1a\n", 8))) {
        return kPng;
    }
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        return kJpeg;
    }
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a")) {
        return kGif;
    }
    // RIFF is a container used by other formats too, so the name at offset 8, after the four size
    // bytes, has to match as well.
    if (bytes.size() >= 12 && bytes.starts_with("RIFF") && bytes.substr(8, 4) == "WEBP") {
        return kWebp;
    }
    return std::nullopt;
}

// The comparison is exact: "jpeg" or "PNG" finds nothing.
std::optional<ImageType> imageTypeForExtension(std::string_view extension) {
    for (const ImageType* type : {&kPng, &kJpeg, &kGif, &kWebp}) {
        if (type->extension == extension) {
            return *type;
        }
    }
    return std::nullopt;
}

} // namespace veltan::portal
