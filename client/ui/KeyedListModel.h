#pragma once

#include "ListDiff.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The base of every list a screen shows: a typed model whose rows each have a key, refilled from
// C++ with replaceRows(). A refill tells the views only what happened — rows removed, inserted,
// changed — so rows that stay keep their delegates and a view keeps its scroll position when an
// answer is refreshed.
//
//   class PeopleModel : public KeyedListModel {
//       void fill(QList<Person> people) {
//           replaceRows(m_people, std::move(people), [](const Person& p) { return p.id; });
//       }
//       // rowCount() returns m_people.size(); data() and roleNames() give the roles
//   };
class KeyedListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // Past this many separate runs of removed and inserted rows, one reset costs the views less
    // than the signals would (the list was rewritten, not refreshed).
    static constexpr qsizetype maxRuns = 64;

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

signals:
    void countChanged();

protected:
    // Makes `rows` equal to `next`. Row needs operator==; keyOf(row) gives a row's key.
    template <typename Row, typename KeyOf>
    void replaceRows(QList<Row>& rows, QList<Row> next, KeyOf keyOf);
};

template <typename Row, typename KeyOf>
void KeyedListModel::replaceRows(QList<Row>& rows, QList<Row> next, KeyOf keyOf) {
    const qsizetype countBefore = rows.size();
    if (rows.isEmpty()) {
        if (!next.isEmpty()) {
            beginInsertRows({}, 0, int(next.size() - 1));
            rows = std::move(next);
            endInsertRows();
            emit countChanged();
        }
        return;
    }
    QList<QString> oldKeys;
    oldKeys.reserve(rows.size());
    for (const Row& row : std::as_const(rows)) {
        oldKeys.append(keyOf(row));
    }
    QList<QString> newKeys;
    newKeys.reserve(next.size());
    for (const Row& row : std::as_const(next)) {
        newKeys.append(keyOf(row));
    }
    const ListDiff diff = diffKeyedRows(oldKeys, newKeys);
    if (diff.removed.size() + diff.inserted.size() > maxRuns) {
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    } else {
        for (auto run = diff.removed.crbegin(); run != diff.removed.crend(); ++run) {
            beginRemoveRows({}, int(run->first), int(run->last));
            rows.remove(run->first, run->last - run->first + 1);
            endRemoveRows();
        }
        for (const ListDiff::Run& run : diff.inserted) {
            beginInsertRows({}, int(run.first), int(run.last));
            rows.insert(run.first, run.last - run.first + 1, Row{});
            std::move(next.begin() + run.first, next.begin() + run.last + 1,
                      rows.begin() + run.first);
            endInsertRows();
        }
        qsizetype firstChanged = -1;
        qsizetype lastChanged = -1;
        for (const ListDiff::Kept& pair : diff.kept) {
            if (!(rows[pair.to] == next[pair.to])) {
                rows[pair.to] = std::move(next[pair.to]);
                firstChanged = firstChanged < 0 ? pair.to : firstChanged;
                lastChanged = pair.to;
            }
        }
        if (firstChanged >= 0) {
            emit dataChanged(index(int(firstChanged)), index(int(lastChanged)));
        }
    }
    if (rows.size() != countBefore) {
        emit countChanged();
    }
}
