#include "SearchResult.h"

#include "PortalJson.h"
#include "PublicationRecord.h"
#include "SearchPlainText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

using namespace veltan::session;

namespace veltan::search {

namespace {

QString kindOf(const QString& type) {
    if (type == u"employee") {
        return QStringLiteral("user");
    }
    if (type == u"news") {
        return QStringLiteral("news");
    }
    if (type == u"article") {
        return QStringLiteral("knowledge");
    }
    return {};
}

} // namespace

QList<SearchResult> parseSearchResults(const QJsonValue& answer) {
    QList<SearchResult> results;
    // toArray gives an empty array for any other value, so a null or an object answer yields no
    // rows.
    for (const QJsonValue& element : answer.toArray()) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject object = element.toObject();
        // A title or content that is missing or no string becomes empty; the row stays.
        results.append({portalText(object.value(u"id")), kindOf(object.value(u"type").toString()),
                        object.value(u"title").toString(),
                        searchPlainText(object.value(u"content").toString())});
    }
    return results;
}

QString searchKindTitle(const QString& kind) {
    if (kind == u"user") {
        return QStringLiteral("Сотрудник");
    }
    if (kind == u"news") {
        return QStringLiteral("Новость");
    }
    if (kind == u"knowledge") {
        return QStringLiteral("Статья");
    }
    return QStringLiteral("Результат");
}

QString searchKindIcon(const QString& kind) {
    if (kind == u"user") {
        return QStringLiteral("user-plus");
    }
    if (kind == u"news") {
        return QStringLiteral("newspaper");
    }
    if (kind == u"knowledge") {
        return QStringLiteral("book-open");
    }
    return QStringLiteral("magnifying-glass");
}

QString searchOpeningPath(const QString& kind, const QString& id) {
    using namespace veltan::publications;
    // An empty id would leave "/employees/" with nothing after it, so it opens nothing.
    if (id.isEmpty()) {
        return {};
    }
    if (kind == u"user") {
        // Encoding keeps a slash or question mark inside the id from changing the path: "a/b"
        // becomes "a%2Fb".
        return QStringLiteral("/employees/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    }
    if (kind == u"news") {
        return publicationPath(PublicationKind::News, id);
    }
    if (kind == u"knowledge") {
        return publicationPath(PublicationKind::Article, id);
    }
    return {};
}

} // namespace veltan::search
