// The organisation structure's C++ against a real veltan-portal: an administrator creates, edits
// and deletes a department; a head edits their own department and no other.
#include "AccessHarness.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "DemoSignIn.h"
#include "DepartmentForm.h"
#include "DepartmentList.h"
#include "DepartmentListViewer.h"
#include "DropdownHub.h"
#include "OrgStructure.h"
#include "PortalSuite.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "SignInForm.h"
#include "Waiting.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;

using namespace veltan::shell;

namespace {

// Shared steps for tests that run the real list and forms against a running portal. The usual
// order is signIn, openScreen, openForm, save: each step waits for its result before the next one
// relies on it, and the harness uses the real clock meanwhile.
class OrgEndToEnd : public PortalSuite {
protected:
    void signIn(const QString& role) {
        ASSERT_TRUE(signInAs(harness.signInFrame(), portal->address(), role));
        ASSERT_EQ(harness.navigator().page(), PageNavigator::workspacePage);
    }
    std::unique_ptr<OrgStructure> openScreen() {
        auto screen =
            std::make_unique<OrgStructure>(&list(), &harness.access().session(),
                                           &harness.access().clients(), &harness.notifications());
        // A count above zero is not enough, as rows can be shown while a newer answer is still
        // loading. EXPECT is used because ASSERT does not compile in a function that returns a
        // value.
        EXPECT_TRUE(waitUntil([&] { return list().count() > 0 && !list().loading(); }));
        return screen;
    }
    std::unique_ptr<DepartmentForm> openForm(OrgStructure& screen) {
        auto form = std::make_unique<DepartmentForm>(
            &harness.access().queries(), &harness.access().clients(), &harness.notifications(),
            QmlInstance<DropdownHub>::get());
        screen.prepareForm(form.get());
        // The member offers arrive some time after the form is prepared, and accountOf has nothing
        // to search until they are in.
        EXPECT_TRUE(waitUntil([&] { return form->memberOptions()->rowCount() > 0; }));
        return form;
    }
    void save(OrgStructure& screen, DepartmentForm& form) {
        ASSERT_TRUE(form.canSave());
        form.save();
        ASSERT_TRUE(waitUntil([&] { return !form.saving(); }));
        // An empty form name means that the screen has closed the form, which marks the save as
        // accepted; if it stayed open, the printed notifications help to tell why.
        EXPECT_EQ(screen.form(), QString()) << harness.notified().join(u'\n').toStdString();
    }
    // The account id of the employee with this full name, from the form's member offers.
    QString accountOf(DepartmentForm& form, const QString& fullName) {
        EmployeeOptionsModel& options = *form.memberOptions();
        for (int row = 0; row < options.rowCount(); ++row) {
            if (options.index(row).data(EmployeeOptionsModel::FullNameRole) == fullName) {
                return options.index(row).data(EmployeeOptionsModel::UserIdRole).toString();
            }
        }
        ADD_FAILURE() << "no employee " << fullName.toStdString();
        return {};
    }
    // The department id each account belongs to now, by GET /employees ("" without one).
    QHash<QString, QString> departmentsOfAccounts() {
        ScreenQuery employees(&harness.access().queries());
        employees.setPath(QStringLiteral("/employees"));
        // Both conditions matter on a second call, when data from the first may still be there
        // while the new answer is loading.
        EXPECT_TRUE(waitUntil([&] { return employees.hasData() && !employees.loading(); }));
        QHash<QString, QString> departmentOf;
        for (const QJsonValue& entry : employees.answer().toArray()) {
            const QJsonObject user = entry[QLatin1String("user")].toObject();
            // For an account without a department the inner lookup gives an undefined value, and
            // toString turns that into an empty string.
            departmentOf.insert(user[QLatin1String("id")].toString(),
                                user[QLatin1String("department")][QLatin1String("id")].toString());
        }
        return departmentOf;
    }
    DepartmentList& list() { return harness.frame().departments(); }

    AccessHarness harness{AccessHarness::Clock::Real};
};

TEST_F(OrgEndToEnd, AnAdministratorCreatesEditsAndDeletesADepartment) {
    signIn(QStringLiteral("ADMIN"));
    auto screen = openScreen();
    // Tests share the portal's data, so the count is compared with this start and not with a fixed
    // number.
    const int before = list().count();
    EXPECT_TRUE(screen->canAdd());

    // Create: a head from sales, two members from accounting.
    screen->openCreate();
    auto form = openForm(*screen);
    const QString head = accountOf(*form, QStringLiteral("Павлов Никита Сергеевич"));
    const QString first = accountOf(*form, QStringLiteral("Михайлова Наталья Геннадьевна"));
    const QString second = accountOf(*form, QStringLiteral("Беляев Виктор Степанович"));
    form->setName(QStringLiteral("Отдел качества"));
    form->chooseHead(head);
    form->toggleMember(first);
    form->toggleMember(second);
    save(*screen, *form);
    ASSERT_EQ(list().count(), before + 1);
    // A copy, as later steps still need its id after the list has been loaded again and edited.
    const Department created = list().departments().last();
    EXPECT_EQ(created.name, QStringLiteral("Отдел качества"));
    EXPECT_EQ(created.leadId, head);
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел успешно добавлен"));

    // The directory, opened now, shows the same list at once, then the portal's answer, in
    // which the members have left accounting.
    {
        DepartmentListViewer directory(&list());
        // Checked before any waiting, so the name must come from what the list already holds.
        EXPECT_EQ(list().nameOf(created.id), QStringLiteral("Отдел качества"));
        ASSERT_TRUE(waitUntil([&] { return !list().loading(); }));
        EXPECT_EQ(list().nameOf(created.id), QStringLiteral("Отдел качества"));
        const QHash<QString, QString> departmentOf = departmentsOfAccounts();
        EXPECT_EQ(departmentOf.value(first), created.id);
        EXPECT_EQ(departmentOf.value(second), created.id);
        for (const Department& department : list().departments()) {
            if (department.id == created.id) {
                continue;
            }
            for (const DepartmentPerson& person : department.employees) {
                EXPECT_NE(person.id, first) << "still in " << department.name.toStdString();
            }
        }
    }

    // Edit: the first member goes, the edited department moves to the end.
    screen->select(list().indexOf(created.id));
    screen->openEdit();
    // The edit gets a form of its own, filled by the screen for the department now selected; the
    // one from the creation step is dropped.
    form = openForm(*screen);
    form->removeMember(first);
    form->setName(QStringLiteral("Отдел качества-2"));
    save(*screen, *form);
    EXPECT_EQ(list().departments().last().name, QStringLiteral("Отдел качества-2"));
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел успешно обновлен"));

    // Delete: its people stay, without a department.
    screen->select(list().indexOf(created.id));
    screen->askDelete();
    screen->confirmDelete();
    // The question stays up while the deletion runs, so its closing marks the end of the request.
    ASSERT_TRUE(waitUntil([&] { return !screen->deleteAsked(); }));
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел удален"));
    EXPECT_EQ(list().indexOf(created.id), -1);
    const QHash<QString, QString> departmentOf = departmentsOfAccounts();
    // value gives an empty string for an unknown account too, so contains first shows that the
    // people still exist.
    ASSERT_TRUE(departmentOf.contains(head));
    ASSERT_TRUE(departmentOf.contains(second));
    EXPECT_EQ(departmentOf.value(second), QString());
}

// Right after saving, before the list is asked for again, no other department lists the members
// the new one took; and a deletion, once sent, cannot be called off.
TEST_F(OrgEndToEnd, MembersLeaveTheirOldDepartmentsAtOnceAndADeletionRunsToItsEnd) {
    signIn(QStringLiteral("ADMIN"));
    auto screen = openScreen();
    screen->openCreate();
    auto form = openForm(*screen);
    const QString head = accountOf(*form, QStringLiteral("Павлов Никита Сергеевич"));
    // Someone who is a member (not the head) of a department now, whatever earlier tests moved.
    QString moved;
    QString oldDepartment;
    for (const Department& department : list().departments()) {
        for (const DepartmentPerson& person : department.employees) {
            // isEmpty keeps the first match, though both loops run to the end. The coming head and
            // the present lead are passed over, so the person found is a plain member whose move
            // lowers the old department's count by one.
            if (moved.isEmpty() && person.id != head && person.id != department.leadId) {
                moved = person.id;
                oldDepartment = department.id;
            }
        }
    }
    ASSERT_FALSE(moved.isEmpty()) << "the demo data has members in departments";
    // Taken as a number before the save, since the save changes the department that find points
    // to.
    const int oldCount = int(list().find(oldDepartment)->employees.size());
    form->setName(QStringLiteral("Отдел аудита"));
    form->chooseHead(head);
    form->toggleMember(moved);
    save(*screen, *form);
    // Read right after the save and compared again below: an equal count shows that the checks saw
    // the list as the save left it, with no further request sent.
    const int requestsAfterSave = harness.network().sentCount();
    EXPECT_EQ(list().find(oldDepartment)->employees.size(), oldCount - 1);
    for (const Department& department : list().departments()) {
        if (department.name == QStringLiteral("Отдел аудита")) {
            continue;
        }
        for (const DepartmentPerson& person : department.employees) {
            EXPECT_NE(person.id, moved) << "still in " << department.name.toStdString();
        }
    }
    EXPECT_EQ(harness.network().sentCount(), requestsAfterSave) << "no list request needed";

    screen->select(list().count() - 1);
    screen->askDelete();
    screen->confirmDelete();
    // Shows that the request is under way, so the cancel that follows meets a running deletion and
    // not just an open question.
    ASSERT_TRUE(screen->deleting());
    screen->cancelDelete();
    EXPECT_TRUE(screen->deleteAsked());
    ASSERT_TRUE(waitUntil([&] { return !screen->deleteAsked(); }));
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел удален"));
    for (const Department& department : list().departments()) {
        EXPECT_NE(department.name, QStringLiteral("Отдел аудита"));
    }
}

TEST_F(OrgEndToEnd, AHeadEditsTheirOwnDepartmentAndNoOther) {
    signIn(QStringLiteral("MANAGER"));
    auto screen = openScreen();
    EXPECT_FALSE(screen->canAdd());
    // -1 stands for not found, and the ASSERT after the loop stops the test before it could serve
    // as an index.
    int own = -1;
    for (int row = 0; row < list().count(); ++row) {
        // The edit and delete rights are read for the selected row, so each row is selected in
        // turn.
        screen->select(row);
        EXPECT_FALSE(screen->canDelete());
        if (list().departments()[row].name == u"Отдел разработки") {
            own = row;
            EXPECT_TRUE(screen->canEdit());
        } else {
            EXPECT_FALSE(screen->canEdit()) << list().departments()[row].name.toStdString();
        }
    }
    ASSERT_GE(own, 0);
    // A department other than their own: row 1 if the own one is row 0, else row 0. The id is
    // taken now, because the save moves the edited department to the end and shifts the rows.
    const QString otherId = list().departments()[own == 0 ? 1 : 0].id;

    screen->select(own);
    screen->openEdit();
    auto form = openForm(*screen);
    ASSERT_FALSE(form->members().isEmpty());
    form->removeMember(form->members().last());
    save(*screen, *form);
    EXPECT_EQ(harness.notified().last(), QStringLiteral("success: Отдел успешно обновлен"));
    EXPECT_EQ(list().departments().last().name, QStringLiteral("Отдел разработки"));

    // A request the screen never offers is refused by the portal.
    const ApiResult forged = awaitResult([&](ApiCallback done) {
        // Goes straight through the API client, past the form, still signed in as the manager and
        // naming their own account as the new lead, so the refusal has to come from the portal and
        // not from the screen.
        harness.access()
            .clients()
            .getApi(UnauthorizedAction::Change)
            ->patch(QStringLiteral("/departments/") + otherId,
                    ApiBody::json(QJsonObject{{"name", "Чужой"},
                                              {"leadId", harness.access().session().id()}}),
                    &harness.access(), done);
    });
    // 403 says that the caller is known but not permitted; a lost sign-in would show as 401.
    EXPECT_EQ(forged.status, 403);
}

} // namespace
