/*
 * Serves news and articles through one handler class, set up twice with a `KindRoutes` that holds
 * the kind, its paths and its 404 text. Creating or updating goes through sign-in, a permission
 * check, reading the body into `PublicationInput`, checking it into `PublicationFields`, and
 * `withPreview`, which stores the image and runs the database call. The list is sent from a kept
 * answer whose builder `registerKind` gives to the context, whereas a single publication is read
 * from storage on each request. Images sit in a blob store apart from the records, so the order of
 * image and database steps decides what remains after a failure.
 */
#include "api/access_rules.h"
#include "api/handler_binding.h"
#include "api/image_upload.h"
#include "api/input_rules.h"
#include "api/portal_context.h"
#include "api/record_json.h"
#include "api/routes.h"
#include "http/http_error.h"
#include "http/json_reply.h"
#include "http/request_body.h"
#include "text/clock.h"

namespace veltan::portal {

namespace {

constexpr std::size_t kTitleMax = 200;
constexpr std::size_t kContentMax = 5'000'000;

struct KindRoutes {
    PublicationKind kind;
    const char* listPath;   // /api/news
    const char* itemPath;   // /api/news/(id)
    const char* uploadPath; // /api/news/upload
    const char* notFoundMessage;
};

// The group `([^/]+)` takes one path segment without a slash, and the handlers read it as
// `matches[1]`: for /api/news/42 the id is "42".
const KindRoutes kNewsRoutes{PublicationKind::News, "/api/news", R"(/api/news/([^/]+))",
                             "/api/news/upload", "Новость не найдена"};
const KindRoutes kArticleRoutes{PublicationKind::Article, "/api/knowledge",
                                R"(/api/knowledge/([^/]+))", "/api/knowledge/upload",
                                "Статья не найдена"};

KeptAnswerKind keptKindOf(PublicationKind kind) {
    return kind == PublicationKind::News ? KeptAnswerKind::News : KeptAnswerKind::Knowledge;
}

nlohmann::json publicationJsonOf(const PortalContext& context,
                                 const PublicationRecord& publication) {
    return publicationJson(publication,
                           [&context](const std::string& name) { return context.imageUrl(name); });
}

// News come as multipart (they may carry a preview image), articles as JSON; both forms are
// read for both kinds so that any client shape of the same fields works.
struct PublicationInput {
    // An empty optional means the client left the field out, which an update treats differently
    // from a value. `tags` has no such state: a missing list and an empty one look the same.
    std::optional<std::string> title;
    std::optional<std::string> content;
    std::optional<std::string> category;
    std::optional<bool> pinned;
    std::vector<std::string> tags;
    const MultipartPart* preview = nullptr;
};

PublicationInput readMultipart(const Request& request) {
    const MultipartBody body(request);
    PublicationInput input;
    input.title = body.text("title", "Заголовок");
    input.content = body.text("content", "Содержание");
    input.category = body.text("category", "Категория");
    // The flag is set only when the field was sent, so that a missing one stays empty: an update
    // then keeps the current flag, and a new publication gets false.
    if (const auto pinned = body.text("pinned", "Закрепить")) {
        input.pinned = checkedFlag(pinned, "Закрепить", false);
    }
    // Tags are taken from both field names, those of `tags[]` first: `tags[]`=a with `tags`=b
    // gives a, b.
    input.tags = body.texts("tags[]", "Теги");
    for (std::string& tag : body.texts("tags", "Теги")) {
        input.tags.push_back(std::move(tag));
    }
    const auto files = body.files("file");
    // No file is fine and leaves `preview` null; a second one is refused rather than dropped
    // silently.
    if (files.size() > 1) {
        throw badRequest("Можно прикрепить только одно изображение");
    }
    if (!files.empty()) {
        input.preview = files.front();
    }
    return input;
}

PublicationInput readJson(const Request& request) {
    const JsonBody body(request);
    PublicationInput input;
    input.title = body.optionalString("title", "Заголовок");
    input.content = body.optionalString("content", "Содержание");
    input.category = body.optionalString("category", "Категория");
    input.pinned = body.optionalBool("pinned", "Закрепить");
    input.tags = body.optionalStringList("tags", "Теги").value_or(std::vector<std::string>{});
    return input;
}

PublicationInput readInput(const Request& request) {
    return request.isMultipart() ? readMultipart(request) : readJson(request);
}

// Category and tags that an update leaves out are cleared: the editor leaves them out exactly
// when the author removed them. Title, content, pin flag and preview left out are kept.
PublicationFields mergedFields(const KindRoutes& routes, const PublicationInput& input,
                               const PublicationRecord& current) {
    PublicationFields fields;
    // A title or content that was sent passes the same check as in a new publication; only one
    // that was left out falls back to the stored value.
    fields.title = input.title ? requiredLine(input.title, "Заголовок", kTitleMax) : current.title;
    fields.content =
        input.content ? requiredText(input.content, "Содержание", kContentMax) : current.content;
    fields.category = checkedCategory(input.category, routes.kind);
    fields.tags = checkedTags(input.tags);
    fields.pinned = input.pinned.value_or(current.pinned);
    // Starts from the stored image; `withPreview` overwrites it if a new one comes in. Without
    // this line an update that sends no image would write a record without its preview.
    fields.previewImage = current.previewImage;
    return fields;
}

// Unlike `mergedFields`, there is no stored record to fall back on, so the title and content go to
// their checks even when they were left out. The preview is not set here but in `withPreview`.
PublicationFields newFields(const KindRoutes& routes, const PublicationInput& input) {
    PublicationFields fields;
    fields.title = requiredLine(input.title, "Заголовок", kTitleMax);
    fields.content = requiredText(input.content, "Содержание", kContentMax);
    fields.category = checkedCategory(input.category, routes.kind);
    fields.tags = checkedTags(input.tags);
    fields.pinned = input.pinned.value_or(false);
    return fields;
}

// Stores the preview (news only) once every other field has passed its checks, and removes
// it again when the database refuses the write, so nothing is left behind half-way.
template <typename Write>
PublicationRecord withPreview(PortalContext& context, const KindRoutes& routes,
                              const PublicationInput& input, PublicationFields& fields,
                              Write write) {
    std::optional<std::string> stored;
    // An image sent along with an article is ignored without an error, since only news get a
    // preview here.
    if (input.preview && routes.kind == PublicationKind::News) {
        stored = storeImage(context, *input.preview);
        fields.previewImage = stored;
    }
    // The image name has to be in `fields` before `write` runs, so the image is stored first.
    // Whatever `write` throws, including a 404 from the update, removes the new image and is then
    // passed on unchanged.
    try {
        return write(fields);
    } catch (...) {
        if (stored) {
            context.images.remove(*stored);
        }
        throw;
    }
}

class PublicationHandlers {
public:
    PublicationHandlers(PortalContext& context, const KindRoutes& routes)
        : context_(context), routes_(routes) {}

    // Passes the caller on because its `seen` version sets how new the kept list must be.
    void list(const Request& request, Response& response) {
        context_.sendKept(context_.authenticator.requireCaller(request), request, response,
                          keptKindOf(routes_.kind));
    }

    void show(const Request& request, Response& response) {
        context_.authenticator.requireCaller(request);
        sendJson(response, toJson(existing(request.matches[1])));
    }

    void create(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        // The right to publish is checked before the body is read, so a refused caller causes no
        // parsing and no stored image.
        if (!mayPublish(caller)) {
            throw forbidden("Создавать публикации могут только администраторы и руководители");
        }
        const PublicationInput input = readInput(request);
        PublicationFields fields = newFields(routes_, input);
        const auto created = withPreview(context_, routes_, input, fields, [&](const auto& f) {
            return context_.storage.publications.createPublication(routes_.kind, f, caller.id(),
                                                                   currentTimeMs());
        });
        sendJson(response, toJson(created), 201);
    }

    // The record is loaded before the permission check, which needs it, and before the merge,
    // which takes the left-out fields from it. An unknown id therefore answers 404 even to a
    // caller who may not edit.
    void update(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        const PublicationRecord current = existing(request.matches[1]);
        requireEditor(caller, current);
        const PublicationInput input = readInput(request);
        PublicationFields fields = mergedFields(routes_, input, current);
        const auto updated = withPreview(context_, routes_, input, fields, [&](const auto& f) {
            auto saved = context_.storage.publications.updatePublication(routes_.kind, current.id,
                                                                         f, currentTimeMs());
            // The publication can be deleted between the lookup above and this write. Throwing
            // inside the callback lets `withPreview` remove the image it has just stored.
            if (!saved) {
                throw notFound(routes_.notFoundMessage);
            }
            return *saved;
        });
        // The old image goes only after the database has accepted the new record, so a failed
        // update still has its picture. With a stored "a" and an uploaded "b", "a" is removed;
        // with no upload both names are "a" and nothing happens.
        if (current.previewImage && current.previewImage != updated.previewImage) {
            context_.images.remove(*current.previewImage);
        }
        sendJson(response, toJson(updated));
    }

    void remove(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        requireEditor(caller, existing(request.matches[1]));
        const auto removed =
            context_.storage.publications.deletePublication(routes_.kind, request.matches[1]);
        // The lookup above found the record, but another request may have deleted it since; the
        // one that comes second gets 404.
        if (!removed) {
            throw notFound(routes_.notFoundMessage);
        }
        // Uses the record returned by the delete rather than the one looked up earlier, so the
        // image removed is the one the deleted record named.
        if (removed->previewImage) {
            context_.images.remove(*removed->previewImage);
        }
        sendMessage(response, 200, "Публикация удалена");
    }

    // Stores a single image and answers with its URL, without tying it to a publication; the
    // client has to put that URL to use itself.
    void upload(const Request& request, Response& response) {
        const Caller caller = context_.authenticator.requireCaller(request);
        if (!mayPublish(caller)) {
            throw forbidden("Загружать изображения могут только администраторы и руководители");
        }
        const MultipartBody body(request);
        const auto files = body.files("file");
        if (files.size() != 1) {
            throw badRequest("Нужно приложить ровно одно изображение в поле «file»");
        }
        sendJson(response, {{"url", context_.imageUrl(storeImage(context_, *files.front()))}}, 201);
    }

private:
    // The lookup includes the kind, so the id of an article asked for under /api/news answers 404.
    PublicationRecord existing(const std::string& id) {
        return foundOr404(context_.storage.publications.findPublication(routes_.kind, id),
                          routes_.notFoundMessage);
    }

    void requireEditor(const Caller& caller, const PublicationRecord& publication) {
        if (!mayEditPublication(caller, publication)) {
            throw forbidden("Изменять публикацию может только её автор или администратор");
        }
    }

    nlohmann::json toJson(const PublicationRecord& publication) {
        return publicationJsonOf(context_, publication);
    }

    // Both are references, so the context and the routes must outlive the handlers; the routes
    // passed in are constants of this namespace and last as long as the program.
    PortalContext& context_;
    const KindRoutes& routes_;
};

void registerKind(Router& server, PortalContext& context, const KindRoutes& routes) {
    // The builder runs later, whenever the kept list has to be built, and holds `context` and
    // `routes` by reference. It shapes items with the same function as the single-item answers, so
    // both have the same fields.
    context.keepList(
        keptKindOf(routes.kind),
        [&context, &routes] { return context.storage.publications.listPublications(routes.kind); },
        [&context](const PublicationRecord& item) { return publicationJsonOf(context, item); });
    auto handlers = std::make_shared<PublicationHandlers>(context, routes);
    // Captures `handlers` by reference, which is enough because `bind` is called only within this
    // function.
    const auto bind = [&handlers](auto method) { return bindHandler(handlers, method); };
    server.Get(routes.listPath, bind(&PublicationHandlers::list));
    server.Post(routes.listPath, bind(&PublicationHandlers::create));
    server.Post(routes.uploadPath, bind(&PublicationHandlers::upload));
    server.Get(routes.itemPath, bind(&PublicationHandlers::show));
    server.Patch(routes.itemPath, bind(&PublicationHandlers::update));
    server.Delete(routes.itemPath, bind(&PublicationHandlers::remove));
}

} // namespace

void registerPublicationRoutes(Router& server, PortalContext& context) {
    registerKind(server, context, kNewsRoutes);
    registerKind(server, context, kArticleRoutes);
}

} // namespace veltan::portal
