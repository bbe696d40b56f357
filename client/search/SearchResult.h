#pragma once

#include <QJsonValue>
#include <QList>
#include <QString>

namespace veltan::search {

// One element of a GET /search answer, with the kind the program gives it: "user" for the
// portal's "employee", "news" for "news", "knowledge" for "article", and "" for any other type
// (shown, but it opens nothing).
struct SearchResult {
    QString id;
    QString kind;
    QString title;
    QString plainContent; // the one-line preview of `content`

    bool operator==(const SearchResult&) const = default;
};

// The results of an answer in the order received; anything but an array gives none, and
// elements that are no object are skipped.
QList<SearchResult> parseSearchResults(const QJsonValue& answer);

// How a kind is shown: the row's first line and its icon.
QString searchKindTitle(const QString& kind);
QString searchKindIcon(const QString& kind);
// The request that opens a result of this kind ("" for none): /employees/{id}, /news/{id},
// /knowledge/{id}.
QString searchOpeningPath(const QString& kind, const QString& id);

} // namespace veltan::search
