#include "DepartmentForm.h"
#include "DropdownHub.h"
#include "Notifications.h"
#include "OrgFixture.h"
#include "OrgStructure.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

class OrgStructureTest : public testing::Test, public OrgFixture {
protected:
    std::unique_ptr<OrgStructure> open(const char* role = "ADMIN", const char* id = "u9") {
        signIn(QString::fromLatin1(role), QString::fromLatin1(id));
        auto screen =
            std::make_unique<OrgStructure>(&list(), &harness.access().session(),
                                           &harness.access().clients(), &harness.notifications());
        settle();
        return screen;
    }
    std::unique_ptr<DepartmentForm> formFor(OrgStructure& screen) {
        auto form = std::make_unique<DepartmentForm>(
            &harness.access().queries(), &harness.access().clients(), &harness.notifications(),
            QmlInstance<DropdownHub>::get());
        screen.prepareForm(form.get());
        settle();
        return form;
    }
    void deleteSelected(OrgStructure& screen) {
        screen.askDelete();
        screen.confirmDelete();
        settle();
    }
};

TEST_F(OrgStructureTest, DeletingMovesTheSelectionToTheDepartmentBefore) {
    struct Case {
        int selected;
        QStringList left;
        int selectedAfter;
    };
    for (const Case& c : {Case{1, {"Продажи", "Офис"}, 0}, Case{0, {"Склад", "Офис"}, 0},
                          Case{2, {"Продажи", "Склад"}, 1}}) {
        auto screen = open();
        screen->select(c.selected);
        deleteSelected(*screen);
        EXPECT_EQ(names(), c.left);
        EXPECT_EQ(screen->selectedIndex(), c.selectedAfter);
        EXPECT_FALSE(screen->deleteDialogOpen());
        EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел удален"));
        screen.reset();
        list().fill(QJsonDocument::fromJson(departments).array());
    }
}

TEST_F(OrgStructureTest, DeletingTheOnlyDepartmentLeavesNothingSelected) {
    departments = '[' + department("7", "Один", "", {}) + ']';
    auto screen = open();
    deleteSelected(*screen);
    EXPECT_EQ(list().count(), 0);
    EXPECT_EQ(screen->selectedIndex(), -1);
    EXPECT_FALSE(screen->canDelete());
}

TEST_F(OrgStructureTest, TheDialogWaitsForTheDeletionAndAFailureChangesNothing) {
    answers[QStringLiteral("DELETE /api/departments/2")] = TestNetwork::json(500, "{}");
    auto screen = open();
    screen->select(1);
    screen->askDelete();
    harness.network().holdAnswers = true;
    screen->confirmDelete();
    screen->confirmDelete();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->deleteDialogOpen());
    EXPECT_TRUE(screen->deleting());
    harness.network().releaseHeld();
    settle();
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/departments/2")).size(), 1);
    EXPECT_FALSE(screen->deleteDialogOpen());
    EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис"}));
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(harness.notified().last(), QStringLiteral("error: Ошибка при удалении отдела"));
}

TEST_F(OrgStructureTest, AnIdIsOneSegmentOfTheDeletionPath) {
    departments = '[' + department("../files/5?x", "Один", "", {}) + ']';
    auto screen = open();
    deleteSelected(*screen);
    ASSERT_EQ(harness.network().sent().size(), 2u);
    EXPECT_EQ(harness.network().sent().last().url.toString(QUrl::FullyEncoded),
              QStringLiteral("http://portal.test/api/departments/..%2Ffiles%2F5%3Fx"));
}

TEST_F(OrgStructureTest, AnEditedDepartmentMovesToTheEndAndTheSelectionKeepsItsPlace) {
    auto screen = open();
    screen->openEdit();
    ASSERT_EQ(screen->form(), QStringLiteral("edit"));
    answers[QStringLiteral("PATCH /api/departments/1")] =
        TestNetwork::json(200, department("1", "Продажи-2", "u1", {"u1"}));
    auto form = formFor(*screen);
    form->setName(QStringLiteral("Продажи-2"));
    form->save();
    settle();
    EXPECT_EQ(names(), (QStringList{"Склад", "Офис", "Продажи-2"}));
    EXPECT_EQ(screen->selectedIndex(), 0);
    EXPECT_EQ(screen->selectedName(), QStringLiteral("Склад"));
    EXPECT_EQ(screen->form(), QString());
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел успешно обновлен"));
}

TEST_F(OrgStructureTest, ACreatedDepartmentIsAppendedAndTheSelectionStays) {
    auto screen = open();
    screen->select(1);
    screen->openCreate();
    answers[QStringLiteral("POST /api/departments")] =
        TestNetwork::json(201, department("4", "Новый", "u5", {}));
    auto form = formFor(*screen);
    form->setName(QStringLiteral("Новый"));
    form->chooseHead(QStringLiteral("u5"));
    form->save();
    settle();
    EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис", "Новый"}));
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел успешно добавлен"));
}

TEST_F(OrgStructureTest, AManagerEditsOnlyTheDepartmentTheyHeadAndDeletesNone) {
    auto screen = open("MANAGER", "u3");
    EXPECT_FALSE(screen->canAdd());
    EXPECT_FALSE(screen->canEdit());
    screen->select(1);
    EXPECT_TRUE(screen->canEdit());
    EXPECT_FALSE(screen->canDelete());
    screen->select(2);
    EXPECT_FALSE(screen->canEdit()) << "a department without head";
    screen->openEdit();
    EXPECT_EQ(screen->form(), QString());
}

TEST_F(OrgStructureTest, DetailsShowTheHeadAndTheOtherMembers) {
    auto screen = open();
    EXPECT_TRUE(screen->hasHead());
    EXPECT_EQ(screen->headName(), QStringLiteral("Сотрудник u1"));
    EXPECT_EQ(screen->headPhone(), QStringLiteral("Номер не указан"));
    EXPECT_EQ(screen->members()->rowCount(), 1);
    EXPECT_EQ(screen->unfoldedRows()->rowCount(), 2);
    EXPECT_FALSE(screen->noMembers());
    screen->select(2);
    EXPECT_FALSE(screen->hasHead());
    EXPECT_TRUE(screen->noMembers());
    EXPECT_EQ(screen->unfoldedRows()->rowCount(), 0);
}

TEST_F(OrgStructureTest, AnEmptyOrFailedListShowsNoDepartments) {
    departments = R"({"message":"nope"})";
    auto screen = open();
    EXPECT_EQ(screen->selectedIndex(), -1);
    EXPECT_EQ(screen->selectedName(), QString());
    EXPECT_FALSE(screen->canEdit());
}

} // namespace
