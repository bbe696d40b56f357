#pragma once

#include <QList>
#include <QString>

namespace veltan::ui {

// How one list of keyed rows becomes another with the fewest rows taken out and put in: the rows
// that stay keep their place relative to each other (the longest such run), every other old row
// goes, every other new row comes. Views told exactly this keep their delegates and their scroll
// position.
struct ListDiff {
    struct Kept {
        qsizetype from; // row in the old list
        qsizetype to;   // row in the new list
        bool operator==(const Kept&) const = default;
    };
    // A run of consecutive rows, first to last inclusive.
    struct Run {
        qsizetype first;
        qsizetype last;
        bool operator==(const Run&) const = default;
    };
    QList<Kept> kept;    // ascending in both rows
    QList<Run> removed;  // rows of the old list, ascending
    QList<Run> inserted; // rows of the new list, ascending
};

// Keys repeated within one list are told apart by their order: the second "a" of the old list is
// the second "a" of the new one. O(n log n), so a list of 100,000 rows is diffed in milliseconds.
ListDiff diffKeyedRows(const QList<QString>& oldKeys, const QList<QString>& newKeys);

} // namespace veltan::ui
