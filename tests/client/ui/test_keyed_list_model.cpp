/*
 * Checks how a keyed list model turns an old and a new list of rows into the fewest useful view
 * signals. The Refill table fills a small model twice and counts what the second fill sends, while
 * the Diff table tests the underlying comparison on bare keys. Another test works a change out
 * first and applies it later, also after the model has moved on. Rows are written as short
 * "key:value" texts and read back through the model's own data(), so the comparison sees what a
 * view would see.
 */
#include "KeyedListModel.h"
#include "QtPrinters.h"

#include <QAbstractItemModelTester>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

struct Row {
    QString key;
    QString value;
    bool operator==(const Row&) const = default;
};

// Holds the rows and hands them, together with keyOf, to the base class, which does the comparing
// and signalling. Tests read the result through index() and data() as a view does.
class RowsModel : public KeyedListModel {
public:
    static QString keyOf(const Row& row) { return row.key; }
    void fill(QList<Row> rows) { replaceRows(m_rows, std::move(rows), keyOf); }
    const QList<Row>& rows() const { return m_rows; }
    void apply(RowsChange<Row> change) { applyRows(m_rows, std::move(change), keyOf); }
    int rowCount(const QModelIndex& parent = {}) const override {
        // A row of a flat list has no children, so a valid parent must give 0.
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // at() needs a row inside the list, so callers pass only indexes the model made.
        const Row& row = m_rows.at(index.row());
        if (role == Qt::DisplayRole) {
            return row.key;
        }
        return role == Qt::UserRole ? QVariant(row.value) : QVariant();
    }

private:
    QList<Row> m_rows;
};

// "a:1 b c:2" — rows with keys a, b, c and values 1, "", 2.
QList<Row> rows(const char* text) {
    QList<Row> list;
    for (const QString& word : QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts)) {
        // Section 1 onwards is all that follows the first colon and is empty without one: "a:1"
        // gives {a, 1} and "b" gives {b, ""}.
        list.append({word.section(u':', 0, 0), word.section(u':', 1)});
    }
    return list;
}

// The model as "key:value" words, like rows() reads them.
QString shown(const RowsModel& model) {
    QStringList words;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString value = model.index(row).data(Qt::UserRole).toString();
        const QString key = model.index(row).data().toString();
        // The colon is left out for an empty value, so "b" reads back as "b" and not "b:".
        words.append(value.isEmpty() ? key : key + u':' + value);
    }
    return words.join(u' ');
}

// One refill and the signals it may send. Signals count runs of neighbouring rows, not rows:
// "Emptied" loses two rows with one removal.
struct RefillCase {
    const char* name;
    QList<Row> before;
    QList<Row> after;
    QStringList kept; // keys whose rows stay the same rows (a view keeps their delegates)
    int removeSignals;
    int insertSignals;
    int changedRows; // rows dataChanged covers, 0 when not sent
    bool reset;
};

void PrintTo(const RefillCase& c, std::ostream* out) {
    *out << c.name;
}

class Refill : public testing::TestWithParam<RefillCase> {};

TEST_P(Refill, TellsTheViewsOnlyWhatChanged) {
    const RefillCase& c = GetParam();
    RowsModel model;
    // Checks the model's signals and indexes during both fills; in this mode it logs a warning
    // instead of failing the test.
    QAbstractItemModelTester tester(&model,
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    model.fill(c.before);
    QHash<QString, QPersistentModelIndex> held;
    for (int row = 0; row < model.rowCount(); ++row) {
        // insert() overwrites, so a repeated key holds its last row. In "RepeatedKeys" that is
        // a:2, which must survive the refill and become a:3.
        held.insert(model.index(row).data().toString(), QPersistentModelIndex(model.index(row)));
    }
    // The spies start after the first fill, so they count the second one alone.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy count(&model, &KeyedListModel::countChanged);

    model.fill(c.after);

    // A model filled once from empty gives the reference content, whatever path the refill took.
    RowsModel expected;
    expected.fill(c.after);
    EXPECT_EQ(shown(model), shown(expected));
    EXPECT_EQ(removed.size(), c.removeSignals);
    EXPECT_EQ(inserted.size(), c.insertSignals);
    EXPECT_EQ(reset.size(), c.reset ? 1 : 0);
    // Equal sizes must send no countChanged even if rows went and came, as in
    // "NewOnTopOldestGone".
    EXPECT_EQ(count.size(), c.before.size() == c.after.size() ? 0 : 1);
    if (c.changedRows == 0) {
        EXPECT_TRUE(changed.isEmpty());
    } else {
        // An assertion, because the lines below read the first signal and need it to exist.
        ASSERT_EQ(changed.size(), 1);
        const auto first = changed[0][0].value<QModelIndex>().row();
        const auto last = changed[0][1].value<QModelIndex>().row();
        // One signal spans the first to the last changed row, with unchanged ones between: in
        // "ChangedTexts" rows 1 and 3 change, so it covers 3.
        EXPECT_EQ(last - first + 1, c.changedRows);
    }
    for (const QString& key : c.kept) {
        // A persistent index turns invalid when its row is removed or the model is reset, so a
        // valid one proves the row itself was kept.
        ASSERT_TRUE(held.value(key).isValid()) << key.toStdString();
        EXPECT_EQ(held.value(key).data().toString(), key);
    }
}

// A refill worked out away from the model (a worker thread) tells the views what fill() would;
// when the model changed meanwhile, it is worked out again rather than applied to other rows.
TEST(RefillWorkedOutElsewhere, TellsWhatFillWouldAndNeverAppliesToOtherRows) {
    RowsModel model;
    model.fill(rows("a:1 b c:2 d"));
    auto change = RowsModel::changeOf(model.rows(), rows("a:1 c:3 d e"), RowsModel::keyOf);
    // Comparing the kept rows must not copy them away from the model's, or applying the change
    // would take the model for changed and work it all out again on the window's thread.
    EXPECT_TRUE(change.before.isSharedWith(model.rows()));
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.apply(std::move(change));
    EXPECT_EQ(shown(model), QStringLiteral("a:1 c:3 d e"));
    // Only b goes, only e comes and only c has a new value, hence one signal of each kind.
    EXPECT_EQ(removed.size(), 1);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_EQ(changed.size(), 1);

    auto stale = RowsModel::changeOf(model.rows(), rows("x a:1"), RowsModel::keyOf);
    model.fill(rows("a:9 q"));
    // The change was worked out against "a:1 c:3 d e", but the model now holds "a:9 q". The
    // requested rows must still come out, with a back at 1.
    model.apply(std::move(stale));
    EXPECT_EQ(shown(model), QStringLiteral("x a:1"));
}

// Puts the prefix on the keys of rows 0, every, 2 * every and so on; every must not be 0. With 2,
// "old" gives old0, 1, old2, 3, so lists with different prefixes share just the odd rows.
QList<Row> numbered(int count, int every, const char* prefix) {
    QList<Row> list;
    for (int i = 0; i < count; ++i) {
        list.append(
            {i % every == 0 ? QString::fromLatin1(prefix) + QString::number(i) : QString::number(i),
             {}});
    }
    return list;
}

// In "Reversed" any single row could stay, but keeping a needs one removal and one insertion,
// while keeping b would need two of each. "RewrittenListIsReset" swaps every other row of 400,
// which would mean 200 separate runs each way, so one reset is expected instead.
INSTANTIATE_TEST_SUITE_P(
    Table, Refill,
    testing::Values(
        RefillCase{"FirstFill", {}, rows("a b c"), {}, 0, 1, 0, false},
        RefillCase{"SameAnswer", rows("a b c"), rows("a b c"), {"a", "b", "c"}, 0, 0, 0, false},
        RefillCase{"NewOnTopOldestGone",
                   rows("a b c d"),
                   rows("x a b c"),
                   {"a", "b", "c"},
                   1,
                   1,
                   0,
                   false},
        RefillCase{"ChangedTexts",
                   rows("a:1 b:1 c:1 d:1"),
                   rows("a:1 b:2 c:1 d:2"),
                   {"a", "b", "c", "d"},
                   0,
                   0,
                   3,
                   false},
        RefillCase{
            "MovedRowIsTakenOutAndPutIn", rows("a b c"), rows("c a b"), {"a", "b"}, 1, 1, 0, false},
        RefillCase{"Reversed", rows("a b c d"), rows("d c b a"), {"a"}, 1, 1, 0, false},
        RefillCase{"RepeatedKeys", rows("a:1 a:2 b"), rows("a:1 b a:3"), {"a"}, 1, 1, 1, false},
        RefillCase{"Emptied", rows("a b"), {}, {}, 1, 0, 0, false},
        RefillCase{"SeveralRuns",
                   rows("a b c d e f"),
                   rows("a x c y e z"),
                   {"a", "c", "e"},
                   3,
                   3,
                   0,
                   false},
        RefillCase{"RewrittenListIsReset",
                   numbered(400, 2, "old"),
                   numbered(400, 2, "new"),
                   {},
                   0,
                   0,
                   0,
                   true}),
    [](const auto& info) { return std::string(info.param.name); });

// A kept pair is the row before and the row after: {3, 1} in "MiddleGone" is d. Runs are first and
// last row, both included; removed ones count in the old list, inserted ones in the new.
struct DiffCase {
    const char* name;
    QStringList before;
    QStringList after;
    QList<ListDiff::Kept> kept;
    QList<ListDiff::Run> removed;
    QList<ListDiff::Run> inserted;
};

void PrintTo(const DiffCase& c, std::ostream* out) {
    *out << c.name;
}

class Diff : public testing::TestWithParam<DiffCase> {};

TEST_P(Diff, KeepsTheLongestRunInOrder) {
    const DiffCase& c = GetParam();
    const ListDiff diff = diffKeyedRows(c.before, c.after);
    EXPECT_EQ(diff.kept, c.kept);
    EXPECT_EQ(diff.removed, c.removed);
    EXPECT_EQ(diff.inserted, c.inserted);
}

// In "LongestRunWins" keeping a, b, c and e saves four rows, whereas keeping d would save only d
// and e, so d is the one taken out and put in again.
INSTANTIATE_TEST_SUITE_P(
    Table, Diff,
    testing::Values(
        DiffCase{"BothEmpty", {}, {}, {}, {}, {}},
        DiffCase{"Appended", {"a"}, {"a", "b", "c"}, {{0, 0}}, {}, {{1, 2}}},
        DiffCase{"MiddleGone", {"a", "b", "c", "d"}, {"a", "d"}, {{0, 0}, {3, 1}}, {{1, 2}}, {}},
        DiffCase{"LongestRunWins",
                 {"a", "b", "c", "d", "e"},
                 {"d", "a", "b", "c", "e"},
                 {{0, 1}, {1, 2}, {2, 3}, {4, 4}},
                 {{3, 3}},
                 {{0, 0}}},
        // The second "a" of each list is the same row; a key made to look like a
        // numbered repeat does not take its place.
        DiffCase{"Repeats",
                 {"a", "a"},
                 {"a", QStringLiteral("a") + QChar(0) + u'1', "a"},
                 {{0, 0}, {1, 2}},
                 {},
                 {{1, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
