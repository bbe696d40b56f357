/*
 * Works out which rows of a keyed list stay, go and come between two states. Equal keys at both
 * ends are paired directly; the middle is matched through a hash, and the longest part of it that
 * kept its order stays. A row that moved out of that order counts as removed and inserted. Removed
 * runs use old row numbers and inserted runs new ones, so removals are applied first, from the
 * last run back, then insertions in ascending order.
 */
#include "ListDiff.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace veltan::ui {

namespace {

// A key and how many times it came before in its list: unique within the list.
using UniqueKey = std::pair<QString, int>;

// Keys a, b, a become (a,0), (b,0), (a,1), so duplicates pair up in order and none overwrites
// another in the hash.
QList<UniqueKey> uniqueKeys(const QList<QString>& keys) {
    QHash<QString, int> seen;
    seen.reserve(keys.size());
    QList<UniqueKey> unique;
    unique.reserve(keys.size());
    for (const QString& key : keys) {
        unique.append({key, seen[key]++});
    }
    return unique;
}

// The longest run of `pairs` ascending in `from` (they already ascend in `to`).
QList<ListDiff::Kept> longestAscending(const QList<ListDiff::Kept>& pairs) {
    std::vector<qsizetype> tails; // per run length, the pair ending the best run of that length
    std::vector<qsizetype> before(static_cast<size_t>(pairs.size()), -1);
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        // With from values 2, 0, 1, the 0 replaces 2 as the best run of length one, then 1 extends
        // it: the last two pairs stay.
        const auto place = std::lower_bound(
            tails.begin(), tails.end(), pairs[i].from,
            [&pairs](qsizetype tail, qsizetype from) { return pairs[tail].from < from; });
        if (place != tails.begin()) {
            before[static_cast<size_t>(i)] = *(place - 1);
        }
        if (place == tails.end()) {
            tails.push_back(i);
        } else {
            *place = i;
        }
    }
    QList<ListDiff::Kept> run(static_cast<qsizetype>(tails.size()));
    qsizetype at = tails.empty() ? -1 : tails.back();
    // tails can mix the ends of different runs, so the run is read backwards through the links in
    // before.
    for (qsizetype slot = run.size() - 1; slot >= 0; --slot) {
        run[slot] = pairs[at];
        at = before[static_cast<size_t>(at)];
    }
    return run;
}

// With rows 0 and 3 of five inside, the runs are 1 to 2 and 4 to 4.
QList<ListDiff::Run> runsOutside(const std::vector<bool>& inside) {
    QList<ListDiff::Run> runs;
    for (qsizetype row = 0; row < qsizetype(inside.size()); ++row) {
        if (inside[static_cast<size_t>(row)]) {
            continue;
        }
        if (!runs.isEmpty() && runs.last().last == row - 1) {
            runs.last().last = row;
        } else {
            runs.append({row, row});
        }
    }
    return runs;
}

} // namespace

ListDiff diffKeyedRows(const QList<QString>& oldKeys, const QList<QString>& newKeys) {
    // A refreshed answer mostly starts and ends as before: only the middle needs the hash.
    const qsizetype shorter = std::min(oldKeys.size(), newKeys.size());
    qsizetype head = 0;
    while (head < shorter && oldKeys[head] == newKeys[head]) {
        ++head;
    }
    qsizetype tail = 0;
    // Bounded by what the head left, so no row is paired twice: for old a, a and new a, the head
    // takes the one new row and the tail stays 0.
    while (tail < shorter - head &&
           oldKeys[oldKeys.size() - 1 - tail] == newKeys[newKeys.size() - 1 - tail]) {
        ++tail;
    }
    const QList<UniqueKey> oldUnique = uniqueKeys(oldKeys.mid(head, oldKeys.size() - head - tail));
    const QList<UniqueKey> newUnique = uniqueKeys(newKeys.mid(head, newKeys.size() - head - tail));
    QHash<UniqueKey, qsizetype> oldRows;
    oldRows.reserve(oldUnique.size());
    for (qsizetype row = 0; row < oldUnique.size(); ++row) {
        oldRows.insert(oldUnique[row], head + row);
    }
    QList<ListDiff::Kept> common;
    for (qsizetype row = 0; row < newUnique.size(); ++row) {
        const auto found = oldRows.constFind(newUnique[row]);
        if (found != oldRows.cend()) {
            common.append({*found, head + row});
        }
    }
    ListDiff diff;
    diff.kept.reserve(head + common.size() + tail);
    for (qsizetype row = 0; row < head; ++row) {
        diff.kept.append({row, row});
    }
    diff.kept.append(longestAscending(common));
    // Counts down so that kept stays ascending: sizes 5 and 6 with a tail of 2 give (3,4), (4,5).
    for (qsizetype row = tail; row > 0; --row) {
        diff.kept.append({oldKeys.size() - row, newKeys.size() - row});
    }
    std::vector<bool> oldKept(static_cast<size_t>(oldKeys.size()));
    std::vector<bool> newKept(static_cast<size_t>(newKeys.size()));
    for (const ListDiff::Kept& pair : diff.kept) {
        oldKept[static_cast<size_t>(pair.from)] = true;
        newKept[static_cast<size_t>(pair.to)] = true;
    }
    diff.removed = runsOutside(oldKept);
    diff.inserted = runsOutside(newKept);
    return diff;
}

} // namespace veltan::ui
