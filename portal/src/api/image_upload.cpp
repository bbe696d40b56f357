/*
 * Takes the stored extension from the type found in the bytes, so the name and content type sent
 * with the part play no role.
 */
#include "api/image_upload.h"

#include "api/portal_context.h"
#include "http/http_error.h"
#include "text/image_type.h"

namespace veltan::portal {

std::string storeImage(PortalContext& context, const MultipartPart& part) {
    const auto type = sniffImageType(part.content);
    if (!type) {
        throw badRequest("Допустимы только изображения PNG, JPEG, GIF или WebP");
    }
    return context.images.write(part.content, type->extension);
}

} // namespace veltan::portal
