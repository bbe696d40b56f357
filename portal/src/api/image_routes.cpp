#include "api/blob_reply.h"
#include "api/portal_context.h"
#include "api/routes.h"
#include "http/http_error.h"
#include "text/image_type.h"

namespace veltan::portal {

void registerImageRoutes(Router& server, PortalContext& context) {
    // Images are shown by address, where no header can carry the token, so the access token
    // comes as the `token` query parameter (which the access log never writes).
    server.Get(R"(/api/images/([^/]+))", [&context](const Request& request, Response& response) {
        if (!request.hasParam("token")) {
            throw unauthorized("Требуется авторизация");
        }
        context.authenticator.requireAccessToken(request.param("token"));
        const std::string name = request.matches[1];
        const auto dot = name.rfind('.');
        const auto type = dot == std::string::npos
                              ? std::nullopt
                              : imageTypeForExtension(std::string_view(name).substr(dot + 1));
        auto stored = type ? context.images.open(name) : std::nullopt;
        if (!stored) {
            throw notFound("Изображение не найдено");
        }
        response.setHeader("Cache-Control", "private, max-age=3600");
        sendBlob(response, std::move(*stored), type->contentType);
    });
}

} // namespace veltan::portal
