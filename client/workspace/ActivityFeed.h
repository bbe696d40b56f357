#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QTimeZone>

namespace veltan::workspace {

// One line of the home dashboard's feed of recent additions.
struct ActivityItem {
    QString kind; // "addUser", "addDepartment", "addNews" or "addKnowledge"
    QString id;   // the entry's `id`; together with `kind` it identifies the item
    QString title;
    QString sentence;
    QString createdAt; // as the portal sent it

    // How the item's icon square looks for its kind.
    QString icon;
    QString squareColor;
    QString iconColor;

    bool operator==(const ActivityItem&) const = default;
};
// Only texts: a list of 100,000 items moves its rows with memmove.

// The feed from the portal summary (the GET /main answer): employees, departments, news and
// articles in that order, then newest first by `createdAt`, keeping that order for equal instants.
// Entries without a readable date go last. Whatever the answer holds, nothing is refused: missing
// or wrongly typed parts just add nothing, missing texts are empty.
QList<ActivityItem> buildActivityFeed(const QJsonValue& summary, const QTimeZone& localZone);

// How many entries the summary's lists of recent additions hold together: what building the feed
// from it costs.
qsizetype activityEntryCount(const QJsonValue& summary);

// "addUser:e1": what tells an item apart from the others of the feed.
QString activityKey(const ActivityItem& item);

// "Последние обновления (12)"
QString activityHeading(qsizetype itemCount);

} // namespace veltan::workspace

Q_DECLARE_TYPEINFO(veltan::workspace::ActivityItem, Q_RELOCATABLE_TYPE);
