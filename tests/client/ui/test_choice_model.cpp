/*
 * Checks that refilling a ChoiceModel changes its rows in place, so that an option present before
 * and after keeps its row. Each case starts from the same three departments, fills in a new list
 * and compares the options read back through the model's roles.
 */
#include "ChoiceModel.h"

#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

// The options as the selector's delegates read them: "code=label" by the roles' names.
QStringList shown(const ChoiceModel& model) {
    const QHash<int, QByteArray> roles = model.roleNames();
    QStringList options;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        // Finds the role numbers by name, as QML does, so the check doesn't depend on their
        // values.
        options.append(index.data(roles.key("code")).toString() + u'=' +
                       index.data(roles.key("label")).toString());
    }
    return options;
}

struct RefillCase {
    const char* name;
    QList<Choice> next;
    QStringList shown;
    bool departmentKept; // the row of code "d1" stays the same row
};

TEST(ChoiceModel, RefillKeepsTheOptionsThatStay) {
    const QList<Choice> departments{{"", "Все отделы"}, {"d1", "Продажи"}, {"d2", "Склад"}};
    const RefillCase cases[] = {
        {"a department added",
         {{"", "Все отделы"}, {"d1", "Продажи"}, {"d2", "Склад"}, {"d3", "ИТ"}},
         {"=Все отделы", "d1=Продажи", "d2=Склад", "d3=ИТ"},
         true},
        {"a department renamed",
         {{"", "Все отделы"}, {"d1", "Отдел продаж"}, {"d2", "Склад"}},
         {"=Все отделы", "d1=Отдел продаж", "d2=Склад"},
         true},
        {"a department removed",
         {{"", "Все отделы"}, {"d2", "Склад"}},
         {"=Все отделы", "d2=Склад"},
         false},
    };
    for (const RefillCase& c : cases) {
        ChoiceModel model;
        model.fill(departments);
        // A persistent index follows its row through inserts and removals but is invalidated by a
        // reset, which makes it a witness for the "d1" row.
        const QPersistentModelIndex department = model.index(1);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.fill(c.next);
        EXPECT_EQ(shown(model), c.shown) << c.name;
        // When "d1" is removed the index turns invalid, even though "d2" now stands in row 1.
        EXPECT_EQ(department.isValid() && department.row() == 1, c.departmentKept) << c.name;
        EXPECT_EQ(resets.count(), 0) << c.name;
        EXPECT_EQ(model.count(), c.next.size()) << c.name;
    }
}

} // namespace
