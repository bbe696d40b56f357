#include "PublicationRecord.h"

#include "PublicationCategories.h"
#include "PublicationExcerpt.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUrl>

namespace veltan::publications {

namespace {

QString textOf(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString();
}

bool usableId(const QJsonValue& id) {
    return (id.isString() && !id.toString().isEmpty()) || id.isDouble();
}

QString authorOf(const QJsonObject& record) {
    const QString profileName =
        textOf(record.value(u"author").toObject().value(u"profile").toObject().value(u"fullName"));
    if (!profileName.isEmpty()) {
        return profileName;
    }
    return viewAuthorName(textOf(record.value(u"authorName")));
}

QStringList tagsOf(const QJsonValue& value) {
    QStringList tags;
    for (const QJsonValue& tag : value.toArray()) {
        if (tag.isString()) {
            tags.append(tag.toString());
        }
    }
    return tags;
}

} // namespace

std::optional<PublicationEntry> publicationEntry(const QJsonValue& record, PublicationKind kind) {
    const QJsonObject object = record.toObject();
    const QJsonValue id = object.value(u"id");
    if (!usableId(id)) {
        return std::nullopt;
    }
    PublicationEntry entry;
    entry.id = id;
    entry.title = textOf(object.value(u"title"));
    entry.content = textOf(object.value(u"content"));
    entry.text = publicationExcerpt(entry.content, kind);
    entry.authorName = authorOf(object);
    entry.authorId = object.value(u"authorId");
    entry.date = textOf(object.value(u"createdAt"));
    entry.category = textOf(object.value(u"category"));
    entry.tags = tagsOf(object.value(u"tags"));
    entry.pinned = object.value(u"pinned").toBool(false);
    if (kind == PublicationKind::News) {
        entry.preview = textOf(object.value(u"preview"));
    }
    return entry;
}

QString publicationPath(PublicationKind kind, const QString& id) {
    if (id.isEmpty()) {
        return {};
    }
    const QString base =
        kind == PublicationKind::News ? QStringLiteral("/news/") : QStringLiteral("/knowledge/");
    return base + QString::fromLatin1(QUrl::toPercentEncoding(id));
}

} // namespace veltan::publications
