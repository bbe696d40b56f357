/*
 * Drives the department screen and its form against a fake network and checks the list, the
 * selection and the notifications they leave behind. A test signs in and builds the screen with
 * open(), picks a department, then either deletes it or opens the form, which formFor() connects
 * to the screen. The list belongs to the fixture, so changes made to it outlive the screen.
 * Answers are registered by method and path, and a test has to do that before the action that
 * sends the request. settle() stands between such an action and the checks on its result.
 */
#include "DepartmentForm.h"
#include "DropdownHub.h"
#include "Notifications.h"
#include "OrgFixture.h"
#include "OrgStructure.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::org;

using namespace veltan::shell;

namespace {

class OrgStructureTest : public testing::Test, public OrgFixture {
protected:
    // Signs in before building the screen, so the role and the user id are already set in the
    // session the screen is given. A test that wants other departments assigns them before this
    // call, because the list is loaded by the time it returns.
    std::unique_ptr<OrgStructure> open(const char* role = "ADMIN", const char* id = "u9") {
        signIn(QString::fromLatin1(role), QString::fromLatin1(id));
        auto screen =
            std::make_unique<OrgStructure>(&list(), &harness.access().session(),
                                           &harness.access().clients(), &harness.notifications());
        settle();
        return screen;
    }
    // Call this after openCreate() or openEdit(): prepareForm() ties the form to what the screen
    // has open at that moment. The form is separate from the screen, so the caller keeps both
    // alive until the save has settled.
    std::unique_ptr<DepartmentForm> formFor(OrgStructure& screen) {
        auto form = std::make_unique<DepartmentForm>(
            &harness.access().queries(), &harness.access().clients(), &harness.notifications(),
            QmlInstance<DropdownHub>::get());
        screen.prepareForm(form.get());
        settle();
        return form;
    }
    // Asks and confirms in one go for whatever is selected. Tests that check the state between the
    // two steps, or while the request is running, call the steps themselves.
    void deleteSelected(OrgStructure& screen) {
        screen.askDelete();
        screen.confirmDelete();
        settle();
    }
};

// The index afterwards is one less than the deleted one, but not below zero: deleting 2 selects 1,
// deleting 1 selects 0, and deleting 0 stays at 0, where the former second department now stands.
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
        EXPECT_FALSE(screen->deleteAsked());
        EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел удален"));
        screen.reset();
        // The deletion changed the fixture's list, so it is put back to the three starting
        // departments for the next case. The screen is destroyed first and does not see the
        // refill.
        list().fill(QJsonDocument::fromJson(departments).array());
    }
}

TEST_F(OrgStructureTest, DeletingTheOnlyDepartmentLeavesNothingSelected) {
    // Nothing is selected by hand here: opening the screen selects the first department, and
    // deleting it leaves no row, which the index reports as -1.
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
    // Held only from here on, so the requests made while opening the screen are still answered and
    // the deletion alone stays pending.
    harness.network().holdAnswers = true;
    screen->confirmDelete();
    // The second confirmation arrives while the first is pending and must not send another
    // request; the count of one below checks this.
    screen->confirmDelete();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->deleteAsked());
    EXPECT_TRUE(screen->deleting());
    harness.network().releaseHeld();
    settle();
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/departments/2")).size(), 1);
    EXPECT_FALSE(screen->deleteAsked());
    EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис"}));
    EXPECT_EQ(screen->selectedIndex(), 1);
    EXPECT_EQ(harness.notified().last(), QStringLiteral("error: Ошибка при удалении отдела"));
}

// The dialog deletes the department it asked about, even when the selection moved under it (a
// list answer that came while it was open).
TEST_F(OrgStructureTest, TheDepartmentAskedAboutIsTheOneDeleted) {
    auto screen = open();
    screen->select(1);
    screen->askDelete();
    // Moves the selection to department 3 after the question was asked about department 2. Reading
    // the selection at confirmation time would send the deletion to the wrong path.
    screen->select(2);
    screen->confirmDelete();
    settle();
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/departments/2")).size(), 1);
    EXPECT_TRUE(harness.network().sentTo(QStringLiteral("/departments/3")).isEmpty());
}

// Once sent, a deletion cannot be called off: "Отменить" and the cross leave the dialog open
// until the answer, which then closes it with its notification.
TEST_F(OrgStructureTest, CancellingWhileTheDeletionRunsChangesNothing) {
    auto screen = open();
    screen->select(1);
    screen->askDelete();
    harness.network().holdAnswers = true;
    screen->confirmDelete();
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->deleting());
    screen->cancelDelete();
    EXPECT_TRUE(screen->deleteAsked());
    harness.network().releaseHeld();
    settle();
    EXPECT_FALSE(screen->deleteAsked());
    EXPECT_FALSE(screen->deleting());
    EXPECT_EQ(names(), (QStringList{"Продажи", "Офис"}));
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел удален"));
}

// Members taken from other departments leave them in the local list at once, for a created
// and for an edited department alike.
TEST_F(OrgStructureTest, MembersTakenFromOtherDepartmentsLeaveThem) {
    struct Case {
        bool create;
        QByteArray answer;
        QStringList names;
        QList<int> counts;
    };
    // The counts include the head even when the head is not among the employees. After u2 and u4
    // leave, "Склад" has no employees but still counts 1 for its head, while "Новый" counts 3:
    // head u5 plus u2 and u4. In the edit case head u6 is also listed as a member and is counted
    // once, giving 3 again.
    for (const Case& c : {Case{true,
                               department("4", "Новый", "u5", {"u2", "u4"}),
                               {"Продажи", "Склад", "Офис", "Новый"},
                               {1, 1, 0, 3}},
                          Case{false,
                               department("3", "Офис", "u6", {"u2", "u4", "u6"}),
                               {"Продажи", "Склад", "Офис"},
                               {1, 1, 3}}}) {
        SCOPED_TRACE(c.create ? "create" : "edit");
        list().fill(QJsonDocument::fromJson(departments).array());
        auto screen = open();
        if (c.create) {
            answers[QStringLiteral("POST /api/departments")] = TestNetwork::json(201, c.answer);
            screen->openCreate();
        } else {
            answers[QStringLiteral("PATCH /api/departments/3")] = TestNetwork::json(200, c.answer);
            screen->select(2);
            screen->openEdit();
        }
        auto form = formFor(*screen);
        // The form's values differ from the answer on purpose of the check: the name when
        // creating, and the head when editing. The expected names and counts follow the answer, so
        // the list takes the department the server returned, not the one typed in.
        form->setName(QStringLiteral("Офис"));
        form->chooseHead(QStringLiteral("u5"));
        form->toggleMember(QStringLiteral("u2"));
        form->toggleMember(QStringLiteral("u4"));
        form->save();
        settle();
        EXPECT_EQ(names(), c.names);
        QList<int> counts;
        for (int row = 0; row < list().count(); ++row) {
            counts << list().data(list().index(row), DepartmentList::MemberCountRole).toInt();
        }
        EXPECT_EQ(counts, c.counts);
        EXPECT_EQ(list().find(QStringLiteral("1"))->employees.size(), 1);
        EXPECT_TRUE(list().find(QStringLiteral("2"))->employees.isEmpty());
    }
}

// A success that carries no department is no success: nothing blank joins the list.
TEST_F(OrgStructureTest, ASuccessThatIsNoDepartmentIsAFailure) {
    // An array, a string and an object without fields all come with status 201, so the status
    // alone cannot decide success. The form stays in "create" and the list keeps its three names.
    for (const QByteArray& body : {QByteArray("[1]"), QByteArray("\"ok\""), QByteArray("{}")}) {
        SCOPED_TRACE(body.toStdString());
        auto screen = open();
        screen->openCreate();
        answers[QStringLiteral("POST /api/departments")] = TestNetwork::json(201, body);
        auto form = formFor(*screen);
        form->setName(QStringLiteral("Новый"));
        form->chooseHead(QStringLiteral("u5"));
        form->save();
        settle();
        EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис"}));
        EXPECT_EQ(screen->form(), QStringLiteral("create"));
        EXPECT_EQ(harness.notified().last(), QStringLiteral("error: Ошибка при создании отдела"));
    }
}

TEST_F(OrgStructureTest, AnIdIsOneSegmentOfTheDeletionPath) {
    // The id holds characters that have a meaning in a URL. Left as they are, the slashes would
    // start new path segments and the question mark a query; encoded as %2F and %3F they stay part
    // of one segment. Dots need no encoding.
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
    // The edited department leaves row 0 and is appended, so the order 1, 2, 3 becomes 2, 3, 1.
    // The selection keeps the index and not the department, which is why row 0 now reads "Склад".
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
    // Editing is refused by openEdit() itself, not just reported by canEdit(): form() stays empty,
    // meaning that no form is open.
    screen->openEdit();
    EXPECT_EQ(screen->form(), QString());
}

TEST_F(OrgStructureTest, DetailsShowTheHeadAndTheOtherMembers) {
    auto screen = open();
    EXPECT_TRUE(screen->hasHead());
    EXPECT_EQ(screen->headName(), QStringLiteral("Сотрудник u1"));
    EXPECT_EQ(screen->headPhone(), QStringLiteral("Номер не указан"));
    // members() leaves out the head, whom the details show separately, while unfoldedRows() counts
    // the head too: one other member gives 1 and 2 rows.
    EXPECT_EQ(screen->members()->rowCount(), 1);
    EXPECT_EQ(screen->unfoldedRows()->rowCount(), 2);
    EXPECT_FALSE(screen->noMembers());
    screen->select(2);
    EXPECT_FALSE(screen->hasHead());
    EXPECT_TRUE(screen->noMembers());
    EXPECT_EQ(screen->unfoldedRows()->rowCount(), 0);
}

TEST_F(OrgStructureTest, AnEmptyOrFailedListShowsNoDepartments) {
    // An object where an array of departments is expected. It has to end like an empty list, with
    // index -1 and an empty name, instead of yielding a blank row.
    departments = R"({"message":"nope"})";
    auto screen = open();
    EXPECT_EQ(screen->selectedIndex(), -1);
    EXPECT_EQ(screen->selectedName(), QString());
    EXPECT_FALSE(screen->canEdit());
}

} // namespace
