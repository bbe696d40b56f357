/*
 * Serves the list, upload, download and delete routes for shared files. Content sits in the file
 * store and its record in the database, joined by storageName. Upload writes content before
 * records and delete drops the record before content, so a record neither appears ahead of its
 * bytes nor outlasts them. Each handler starts with the authenticator, and the list alone is
 * answered from the kept answers.
 */
#include "api/access_rules.h"
#include "api/blob_reply.h"
#include "api/handler_binding.h"
#include "api/input_rules.h"
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "http/content_disposition.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "http/request_body.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

class FileHandlers {
public:
    explicit FileHandlers(PortalContext& context) : context_(context) {}

    void list(const Request& request, Response& response) {
        context_.sendKept(context_.authenticator.requireCaller(request), request, response,
                          KeptAnswerKind::Files);
    }

    // Every part is checked before anything is written; the bytes are stored under names the
    // portal makes up, and removed again if the database refuses the records.
    void upload(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        const MultipartBody body(request);
        const auto parts = body.files("files");
        if (parts.empty()) {
            throw badRequest("Не выбраны файлы для загрузки (поле «files»)");
        }
        // Each part adds exactly one entry or throws, so files[i] and parts[i] describe the same
        // upload in the storing loop below.
        std::vector<NewFile> files;
        for (const auto* part : parts) {
            NewFile file;
            file.title = checkedFileName(part->filename);
            file.extension = extensionOf(file.title);
            file.size = static_cast<std::int64_t>(part->content.size());
            file.contentType = checkedContentType(part->contentType);
            files.push_back(std::move(file));
        }
        // Names are added only after their write returned. If the third of three writes throws,
        // this holds two names, both are removed and no record is created.
        std::vector<std::string> stored;
        try {
            for (std::size_t i = 0; i < files.size(); ++i) {
                files[i].storageName = context_.files.write(parts[i]->content, "");
                stored.push_back(files[i].storageName);
            }
            nlohmann::json created = nlohmann::json::array();
            for (const FileRecord& file :
                 context_.storage.files.createFiles(files, caller.id(), currentTimeMs())) {
                created.push_back(fileJson(file));
            }
            sendJson(response, created, 201);
        } catch (...) {
            for (const std::string& name : stored) {
                context_.files.remove(name);
            }
            // Rethrown so that the cause of the failure, not the clean-up, decides the reply.
            throw;
        }
    }

    // Looks the record up first, because the right to delete depends on it; an unknown id is
    // therefore a 404 before rights are considered.
    void remove(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!mayDeleteFile(caller, existing(request.matches[1]))) {
            throw forbidden("Можно удалять только свои файлы");
        }
        const auto removed = context_.storage.files.deleteFile(request.matches[1]);
        // Another request may have deleted the record since the look-up above; that request then
        // removes the content, and this one answers 404.
        if (!removed) {
            throw notFound("Файл не найден");
        }
        context_.files.remove(removed->storageName);
        sendMessage(response, 200, "Файл удалён");
    }

    void download(const Request& request, Response& response) {
        context_.authenticator.requireCaller(request);
        const FileRecord file = existing(request.matches[1]);
        auto stored = context_.files.open(file.storageName);
        // A record can be found while its content cannot be opened, hence a message different from
        // the one for an unknown id.
        if (!stored) {
            throw notFound("Содержимое файла не найдено в хранилище");
        }
        response.setHeader("Content-Disposition", attachmentDisposition(file.title));
        sendBlob(response, std::move(*stored), file.contentType);
    }

private:
    FileRecord existing(const std::string& id) {
        return foundOr404(context_.storage.files.findFile(id), "Файл не найден");
    }

    // Held by reference, so the context must outlive the registered routes.
    PortalContext& context_;
};

} // namespace

void registerFileRoutes(Router& server, PortalContext& context) {
    // Tells the kept answers how to build the list; fileJson also shapes the upload reply, so both
    // give a file the same form.
    context.keepList(
        KeptAnswerKind::Files, [&context] { return context.storage.files.listFiles(); }, fileJson);
    // Each bound route copies this pointer, which keeps the handlers alive after this function
    // returns.
    auto handlers = std::make_shared<FileHandlers>(context);
    const auto bind = [&handlers](auto method) { return bindHandler(handlers, method); };
    server.Get("/api/files", bind(&FileHandlers::list));
    server.Post("/api/files/upload", bind(&FileHandlers::upload));
    server.Get(R"(/api/files/download/([^/]+))", bind(&FileHandlers::download));
    server.Delete(R"(/api/files/([^/]+))", bind(&FileHandlers::remove));
}

} // namespace veltan::portal
