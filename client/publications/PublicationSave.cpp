#include "PublicationSave.h"

#include "PublicationCategories.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QMimeDatabase>
#include <QRegularExpression>

using namespace veltan::session;

namespace veltan::publications {

namespace {

bool isCategoryOf(PublicationKind kind, const QString& code) {
    const auto& categories =
        kind == PublicationKind::News ? newsCategories() : knowledgeCategories();
    return std::any_of(categories.begin(), categories.end(),
                       [&](const Category& category) { return category.code == code; });
}

} // namespace

// Returns false only when the preview file cannot be opened. By then create and path are already
// written but the body is not, so the caller must not send that request.
bool buildSaveRequest(const PublicationDraft& draft, SaveRequest& request) {
    const bool news = draft.kind == PublicationKind::News;
    request.create = draft.id.isEmpty();
    request.path = news ? QStringLiteral("/news") : QStringLiteral("/knowledge");
    if (!request.create) {
        request.path = publicationPath(draft.kind, draft.id);
    }
    const bool known = isCategoryOf(draft.kind, draft.category);
    if (!news) {
        QJsonObject body;
        // A new article carries title and content even when they are empty; an update leaves empty
        // ones out.
        if (request.create || !draft.title.isEmpty()) {
            body.insert(QStringLiteral("title"), draft.title);
        }
        if (request.create || !draft.content.isEmpty()) {
            body.insert(QStringLiteral("content"), draft.content);
        }
        // A code that is not in the kind's list is left out of the request, and so is "all", for
        // new and existing articles alike.
        if (known && draft.category != u"all") {
            body.insert(QStringLiteral("category"), draft.category);
        }
        body.insert(QStringLiteral("pinned"), draft.pinned);
        if (!draft.tags.isEmpty()) {
            body.insert(QStringLiteral("tags"), QJsonArray::fromStringList(draft.tags));
        }
        request.body = ApiBody::json(body);
        return true;
    }
    QList<MultipartPart> parts;
    const auto text = [&](const char* name, const QString& value) {
        parts.append({QByteArray(name), value.toUtf8(), {}, {}, {}});
    };
    if (!draft.title.isEmpty()) {
        text("title", draft.title);
    }
    if (!draft.content.isEmpty()) {
        text("content", draft.content);
    }
    // Unlike an article, an existing news item does send "all", provided the news list has that
    // code; a new one leaves it out.
    if (known && (!request.create || draft.category != u"all")) {
        text("category", draft.category);
    }
    text("pinned", draft.pinned ? QStringLiteral("true") : QStringLiteral("false"));
    // Each tag becomes a part of its own under the same name, so two tags give two "tags[]" parts
    // in list order.
    for (const QString& tag : draft.tags) {
        text("tags[]", tag);
    }
    if (!draft.previewFile.isEmpty()) {
        QFile file(draft.previewFile);
        // Opening only proves that the file can be read now. Its bytes are not loaded here: the
        // part carries the absolute path instead, so the file must still exist when the body is
        // sent.
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        parts.append({QByteArrayLiteral("file"),
                      {},
                      QFileInfo(file).fileName(),
                      QMimeDatabase().mimeTypeForFile(draft.previewFile).name().toUtf8(),
                      QFileInfo(file).absoluteFilePath()});
    }
    request.body = ApiBody::multipart(std::move(parts));
    return true;
}

std::optional<PublicationEntry> savedPublication(const QJsonValue& answer, PublicationKind kind,
                                                 const QString& previousAuthor,
                                                 const QDateTime& now) {
    std::optional<PublicationEntry> saved = publicationEntry(answer, kind);
    if (!saved) {
        return saved;
    }
    const QString profileName = profileNameOf(answer.toObject());
    saved->authorName = profileName.isEmpty() ? viewAuthorName(previousAuthor) : profileName;
    if (saved->date.isEmpty()) {
        saved->date = now.toUTC().toString(Qt::ISODateWithMs);
    }
    return saved;
}

// Keeps the listed Latin and Russian letters and digits and drops the rest, spaces and punctuation
// included: "C++ 20" becomes "C20".
QString tagInputFilter(const QString& typed) {
    QString kept;
    for (const QChar c : typed) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
            (c >= u'а' && c <= u'я') || (c >= u'А' && c <= u'Я')) {
            kept.append(c);
        }
    }
    return kept;
}

bool contentIsEmpty(const QString& html) {
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    QString text = html;
    // Tags are removed before trimming, so "<p> </p>" leaves a single space and counts as empty,
    // while "<p>a</p>" does not. The pattern is static and so built only once, which matters
    // because the form calls this on each content change.
    return text.remove(tag).trimmed().isEmpty();
}

} // namespace veltan::publications
