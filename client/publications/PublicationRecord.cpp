/*
 * Reads the portal's JSON records into entries for the screens and builds the paths that address
 * them. publicationEntry turns down a record without a usable id; other fields fall back to a
 * default, so one bad field does not lose the record. The small field readers are shared with
 * savedPublication, which keeps both readings alike.
 */
#include "PublicationRecord.h"

#include "PublicationCategories.h"
#include "PublicationExcerpt.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace veltan::publications {

namespace {

bool usableId(const QJsonValue& id) {
    // Any number is accepted, zero included; null, booleans and the empty string are not.
    return (id.isString() && !id.toString().isEmpty()) || id.isDouble();
}

QString authorOf(const QJsonObject& record) {
    const QString profileName = profileNameOf(record);
    if (!profileName.isEmpty()) {
        return profileName;
    }
    return viewAuthorName(recordText(record.value(u"authorName")));
}

} // namespace

const QList<Category>& categoriesOf(PublicationKind kind) {
    return kind == PublicationKind::News ? newsCategories() : knowledgeCategories();
}

QString recordText(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString();
}

QString profileNameOf(const QJsonObject& record) {
    // toObject gives an empty object for any other type, so a missing level anywhere in the chain
    // ends in "" without further checks.
    return recordText(
        record.value(u"author").toObject().value(u"profile").toObject().value(u"fullName"));
}

QStringList recordTags(const QJsonValue& value) {
    QStringList tags;
    for (const QJsonValue& tag : value.toArray()) {
        if (tag.isString()) {
            tags.append(tag.toString());
        }
    }
    return tags;
}

std::optional<PublicationEntry> publicationEntry(const QJsonValue& record, PublicationKind kind) {
    // A record that is not an object becomes an empty one and is then turned down for its missing
    // id.
    const QJsonObject object = record.toObject();
    const QJsonValue id = object.value(u"id");
    if (!usableId(id)) {
        return std::nullopt;
    }
    PublicationEntry entry;
    entry.id = id;
    entry.title = recordText(object.value(u"title"));
    entry.content = recordText(object.value(u"content"));
    entry.text = publicationExcerpt(entry.content, kind);
    entry.authorName = authorOf(object);
    entry.authorId = object.value(u"authorId");
    entry.date = recordText(object.value(u"createdAt"));
    entry.category = recordText(object.value(u"category"));
    entry.tags = recordTags(object.value(u"tags"));
    entry.pinned = object.value(u"pinned").toBool(false);
    if (kind == PublicationKind::News) {
        entry.preview = recordText(object.value(u"preview"));
    }
    return entry;
}

QString publicationPath(PublicationKind kind, const QString& id) {
    if (id.isEmpty()) {
        return {};
    }
    const QString base =
        kind == PublicationKind::News ? QStringLiteral("/news/") : QStringLiteral("/knowledge/");
    // Encoding keeps the id within one path segment: "a/b" gives "/news/a%2Fb". The encoded bytes
    // are plain ASCII, so reading them as Latin-1 loses nothing.
    return base + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace veltan::publications
