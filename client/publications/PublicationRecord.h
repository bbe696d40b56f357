#pragma once

#include "PublicationCategories.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// A publication as the portal sends it (in a list, alone, or as the answer to a save), read into
// the entry that the screens keep and hand on: to the view and the form, and from the form back to
// the feed. Wrong types read as missing; ids stay JSON values because the portal chooses whether
// they are numbers or texts.
namespace veltan::publications {

enum class PublicationKind { News, Article };

struct PublicationEntry {
    Q_GADGET
    QML_VALUE_TYPE(publicationEntry)
    // What the view and the form read of it.
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(QString authorName MEMBER authorName)
    Q_PROPERTY(QString date MEMBER date)
    Q_PROPERTY(QString category MEMBER category)
    Q_PROPERTY(QString preview MEMBER preview)

public:
    QJsonValue id;
    QString title;
    // The plain-text excerpt of the kind, for cards and the screens' search.
    QString text;
    QString content;
    // The author's profile name from a list or save answer, else `authorName` of a single-item
    // answer, else "Администратор".
    QString authorName;
    QJsonValue authorId;
    QString date;
    QString category;
    QStringList tags;
    bool pinned = false;
    // News items only; an article never has one.
    QString preview;

    bool operator==(const PublicationEntry&) const = default;
};

// The kind's categories: news or knowledge.
const QList<Category>& categoriesOf(PublicationKind kind);

// A record's text field, "" when it is missing or no text.
QString recordText(const QJsonValue& value);
// `fullName` of `profile` of `author`, "" when there is none.
QString profileNameOf(const QJsonObject& record);
// The texts among `tags`; none when it is no list.
QStringList recordTags(const QJsonValue& value);

// Nothing when the record is not an object or has no usable id.
std::optional<PublicationEntry> publicationEntry(const QJsonValue& record, PublicationKind kind);

// "/news/{id}" or "/knowledge/{id}", the id percent-encoded; "" for an empty id.
QString publicationPath(PublicationKind kind, const QString& id);

} // namespace veltan::publications
