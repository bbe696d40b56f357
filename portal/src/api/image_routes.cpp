#include "api/routes.h"
#include "app/portal_context.h"
#include "http/http_error.h"
#include "text/image_type.h"

namespace veltan::portal {

void registerImageRoutes(httplib::Server& server, PortalContext& context) {
    // Images are shown by address, where no header can carry the token, so the access token
    // comes as the `token` query parameter (which the access log never writes).
    server.Get(R"(/api/images/([^/]+))", [&context](const httplib::Request& request,
                                                    httplib::Response& response) {
        if (!request.has_param("token")) {
            throw unauthorized("Требуется авторизация");
        }
        context.authenticator.requireAccessToken(request.get_param_value("token"));
        const std::string name = request.matches[1];
        const auto dot = name.rfind('.');
        const auto type = dot == std::string::npos
                              ? std::nullopt
                              : imageTypeForExtension(std::string_view(name).substr(dot + 1));
        const auto bytes = type ? context.images.read(name) : std::nullopt;
        if (!bytes) {
            throw notFound("Изображение не найдено");
        }
        response.set_header("Cache-Control", "private, max-age=3600");
        response.set_content(*bytes, type->contentType);
    });
}

} // namespace veltan::portal
