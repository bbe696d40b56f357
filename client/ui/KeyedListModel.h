#pragma once

#include "ListDiff.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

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

public:
    // What refilling `rows` with `next` changes, worked out without touching the model: on any
    // thread, from a copy of the rows. Applied by applyRows while the model still holds that copy.
    template <typename Row> struct RowsChange {
        QList<Row> before; // the rows it was worked out from
        QList<Row> next;
        ListDiff diff;
        QList<qsizetype> changed; // rows of `next`, ascending, kept but not equal
    };
    template <typename Row, typename KeyOf>
    static RowsChange<Row> changeOf(QList<Row> rows, QList<Row> next, KeyOf keyOf);

protected:
    // Makes `rows` equal to `next`. Row needs operator==; keyOf(row) gives a row's key.
    template <typename Row, typename KeyOf>
    void replaceRows(QList<Row>& rows, QList<Row> next, KeyOf keyOf) {
        applyRows(rows, changeOf(rows, std::move(next), keyOf), keyOf);
    }
    // Applies a change worked out elsewhere; when `rows` are no longer what it was worked out
    // from, it is worked out again here.
    template <typename Row, typename KeyOf>
    void applyRows(QList<Row>& rows, RowsChange<Row> change, KeyOf keyOf);
};

template <typename Row, typename KeyOf>
KeyedListModel::RowsChange<Row> KeyedListModel::changeOf(QList<Row> rows, QList<Row> next,
                                                         KeyOf keyOf) {
    RowsChange<Row> change{std::move(rows), std::move(next), {}, {}};
    if (change.before.isEmpty()) {
        return change;
    }
    QList<QString> oldKeys;
    oldKeys.reserve(change.before.size());
    for (const Row& row : std::as_const(change.before)) {
        oldKeys.append(keyOf(row));
    }
    QList<QString> newKeys;
    newKeys.reserve(change.next.size());
    for (const Row& row : std::as_const(change.next)) {
        newKeys.append(keyOf(row));
    }
    change.diff = diffKeyedRows(oldKeys, newKeys);
    // Read through const lists only: a non-const read would copy `before` away from the rows it
    // shares with the model, and applyRows would then have to work the change out again.
    const QList<Row>& oldRows = change.before;
    const QList<Row>& newRows = change.next;
    for (const ListDiff::Kept& pair : std::as_const(change.diff.kept)) {
        if (!(oldRows[pair.from] == newRows[pair.to])) {
            change.changed.append(pair.to);
        }
    }
    return change;
}

template <typename Row, typename KeyOf>
void KeyedListModel::applyRows(QList<Row>& rows, RowsChange<Row> change, KeyOf keyOf) {
    if (rows.constData() != change.before.constData() || rows.size() != change.before.size()) {
        change = changeOf(rows, std::move(change.next), keyOf);
    }
    change.before = {}; // so that changing `rows` below does not copy them
    QList<Row>& next = change.next;
    const ListDiff& diff = change.diff;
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
        for (const qsizetype row : std::as_const(change.changed)) {
            rows[row] = std::move(next[row]);
        }
        if (!change.changed.isEmpty()) {
            emit dataChanged(index(int(change.changed.first())), index(int(change.changed.last())));
        }
    }
    if (rows.size() != countBefore) {
        emit countChanged();
    }
}

} // namespace veltan::ui
