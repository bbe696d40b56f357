// The people screens' C++ against a real veltan-portal, as each role: creating an employee with a
// generated password who then signs in, a department head's edits and the portal's refusals,
// deleting (never oneself), both password changes, and the business card saved into Downloads.
#include "AccessHarness.h"
#include "ApiClient.h"
#include "ApiClientCache.h"
#include "DepartmentList.h"
#include "DepartmentListViewer.h"
#include "EmployeeDirectory.h"
#include "EmployeeRequests.h"
#include "PasswordChange.h"
#include "PortalSuite.h"
#include "QtPrinters.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "SignInForm.h"
#include "Waiting.h"

#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;
using namespace veltan::people;

using namespace veltan::shell;

namespace {

// Drives the people section's C++ objects against a running portal and compares three things after
// each step: the last notification, recorded as "kind: text", the view and the employee list. A
// test signs in through the form, opens the directory, acts on it and waits until the busy flag
// falls before it looks. Sign-in has to come before openDirectory, which hands the session's role
// and account id to the directory. The harness owns the network, session and notifications that
// both sides use, and the directory only borrows them. Requests are counted as well, to tell a
// refusal made on the client from one made by the portal.
class PeopleEndToEnd : public PortalSuite {
protected:
    void SetUp() override {
        harness.access().installQmlInstances();
        // These hold plain pointers to members of this test's harness, so TearDown has to take
        // them back.
        QmlInstance<Notifications>::set(&harness.notifications());
        QmlInstance<PageNavigator>::set(&harness.navigator());
    }
    void TearDown() override {
        // The directory works through pointers into the harness, so it goes while everything it
        // was given is still in place.
        directory.reset();
        // The harness dies with the fixture right after this; a pointer left here would dangle
        // into the next test.
        QmlInstance<Notifications>::set(nullptr);
        QmlInstance<PageNavigator>::set(nullptr);
    }

    Session& session() { return harness.access().session(); }

    // Signs in by the sign-in form, as a user does; false when the portal refused.
    bool signIn(const QString& email, const QString& password) {
        // From the sign-in page with no session, so a refused sign-in cannot pass for the last one.
        session().logout();
        harness.navigator().go(PageNavigator::signInPage);
        SignInForm form(harness.signInFrame());
        form.start();
        form.setAddress(portal->address());
        form.setEmail(email);
        form.setPassword(password);
        // Input that the form itself rejects gives false too, and then submit() is never called.
        if (!form.canSubmit()) {
            return false;
        }
        form.submit();
        // If this wait runs out, nothing is reported here: the page is still the sign-in page, so
        // the check below returns false.
        waitUntil([&] { return !form.loading(); });
        // Both are needed: the page shows that the form let the user in, the e-mail that the
        // session belongs to this account and no other.
        return harness.navigator().page() == PageNavigator::workspacePage &&
               session().email() == email;
    }
    // ASSERT_TRUE works only in a function returning void. When it fails it leaves this helper,
    // and the calling test goes on with its next line.
    void signInAs(const QString& role) {
        const auto account = TestPortal::demoAccount(role);
        ASSERT_TRUE(signIn(account.email, account.password));
    }

    // The "Сотрудники" section as it opens: the list requested, the viewer from the session.
    void openDirectory() {
        // Assigning to the pointer alone would build the new directory while the old one is still
        // alive; the reset keeps it to one at a time.
        directory.reset();
        // Everything here but the time zone is a borrowed pointer. The fixed UTC zone keeps the
        // machine's own zone out of the results.
        EmployeeDirectory::Frame frame{&harness.access().queries(),    &harness.access().clients(),
                                       &harness.notifications(),       &harness.frame().shell(),
                                       &harness.frame().departments(), QTimeZone::utc()};
        directory = std::make_unique<EmployeeDirectory>(frame);
        // The frame carries no session, so the viewer is handed over separately. After signing in
        // as somebody else, call openDirectory() again before checking rights.
        directory->setViewerRole(session().role());
        directory->setViewerId(session().id());
        const ScreenQuery& query = directory->query();
        // Data alone could be a kept answer with a newer request still running; with both
        // conditions met the list has settled.
        ASSERT_TRUE(waitUntil([&] { return query.hasData() && !query.loading(); }));
        ASSERT_FALSE(directory->employees().isEmpty());
    }

    // The result points into the directory's own list and is good only until that list is next
    // replaced. It is nullptr when nobody has the address, which the deletion tests use as proof
    // that a record is gone.
    const Employee* byEmail(const QString& email) const {
        for (const Employee& employee : directory->employees()) {
            if (employee.email == email) {
                return &employee;
            }
        }
        return nullptr;
    }

    // With nothing notified yet the index is -1, for which value() gives an empty string, so a
    // comparison fails instead of reading outside the list.
    QString lastNotified() const { return harness.notified().value(harness.notified().size() - 1); }

    // Fills the create form as an administrator and sends it; returns the new employee's e-mail.
    QString createEmployee(const QString& password) {
        // The random 32-bit number keeps employees made by different tests and runs apart. Callers
        // find the new record by this address, since its id is known only to the portal's answer.
        const QString email =
            QStringLiteral("new%1@veltan.ru").arg(QRandomGenerator::global()->generate());
        directory->openCreate();
        EmployeeForm& form = *directory->form();
        form.setName(QStringLiteral("Ольга"));
        form.setSurname(QStringLiteral("Смирнова"));
        form.setEmail(email);
        form.setPosition(QStringLiteral("Аналитик"));
        // The false says that the change was no Backspace, so the text is formatted: 89161234567
        // is stored as +7 (916) 123 45 67.
        form.editPhone(QStringLiteral("89161234567"), false);
        form.setAddress(QStringLiteral("г. Москва, ул. Ленина; д. 5"));
        // An empty argument asks for a generated password, which the caller can then read from the
        // form.
        if (password.isEmpty()) {
            form.generatePassword();
        } else {
            form.setPassword(password);
        }
        EXPECT_TRUE(form.canSave());
        directory->submitForm();
        // The flag has to rise inside submitForm() itself; otherwise the wait below would end at
        // once, before any answer.
        EXPECT_TRUE(directory->busy());
        waitUntil([&] { return !directory->busy(); });
        return email;
    }

    AccessHarness harness{AccessHarness::Clock::Real};
    std::unique_ptr<EmployeeDirectory> directory;
};

TEST_F(PeopleEndToEnd, AdminCreatesWithAGeneratedPasswordAndTheNewEmployeeSignsIn) {
    signInAs(QStringLiteral("ADMIN"));
    openDirectory();
    const qsizetype before = directory->employees().size();
    // Counted after the list has been loaded, so any request from here on comes from submitting
    // the form.
    const int requestsBefore = harness.network().sentCount();

    directory->openCreate();
    // The form is untouched, names included, yet the message that must stand last is the one about
    // the password.
    directory->submitForm();
    EXPECT_EQ(lastNotified(), QStringLiteral("error: Пароль обязателен"));
    EXPECT_EQ(harness.network().sentCount(), requestsBefore) << "nothing is sent";
    directory->closeForm();

    const QString email = createEmployee(QString());
    // The form still holds the generated password after saving, and the test needs the plain text
    // to sign in as the new employee.
    const QString password = directory->form()->password();
    EXPECT_EQ(password.size(), 24);
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Сотрудник создан"));
    EXPECT_EQ(directory->view(), QStringLiteral("list"));
    ASSERT_EQ(directory->employees().size(), before + 1);
    // The record made from the creation's answer is appended at the end of the list, which is why
    // last() finds it.
    const Employee& created = directory->employees().last();
    EXPECT_EQ(created.email, email);
    EXPECT_EQ(created.fullName, QStringLiteral("Смирнова Ольга"));
    EXPECT_EQ(created.phone, QStringLiteral("+7 (916) 123 45 67"));
    // createEmployee() never picks a role, so this is the form's default.
    EXPECT_EQ(created.role, QStringLiteral("EMPLOYEE"));
    // The record and the account have separate ids: editing and deleting go by the first, a
    // password reset by the second.
    EXPECT_FALSE(created.id.isEmpty());
    EXPECT_FALSE(created.userId.isEmpty());
    EXPECT_EQ(harness.network().sentTo(QStringLiteral("/api/employees")).size(), 2)
        << "one list request and one creation; no fetch after it";

    EXPECT_TRUE(signIn(email, password));
    EXPECT_EQ(session().role(), QStringLiteral("EMPLOYEE"));
}

TEST_F(PeopleEndToEnd, ADepartmentHeadEditsTheirEmployeeButCannotPromoteOrMoveThem) {
    signInAs(QStringLiteral("MANAGER"));
    DepartmentListViewer departments(&harness.frame().departments());
    openDirectory();
    // One department is not enough: the attempt to move the worker further down needs another one
    // to move them to.
    ASSERT_TRUE(waitUntil([&] { return harness.frame().departments().count() > 1; }));
    const Employee* worker = byEmail(TestPortal::demoAccount(QStringLiteral("EMPLOYEE")).email);
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(worker->department.has_value());
    EXPECT_FALSE(directory->canCreate());
    // The administrator has to be in the list a head sees as well, so the loop below covers more
    // than the head's own worker.
    const Employee* admin = byEmail(TestPortal::demoAccount(QStringLiteral("ADMIN")).email);
    ASSERT_NE(admin, nullptr);
    // The pencil is offered exactly for the head's department, the trash never.
    for (int row = 0; row < directory->cards()->rowCount(); ++row) {
        // Model row and record share the same index, so what the card offers can be compared with
        // the data it was made from.
        const QModelIndex card = directory->cards()->index(row);
        const Employee& shown = directory->cards()->employees().at(row);
        // leadId is compared with the session's account id, not with an employee id. An employee
        // without a department can be edited by no head.
        EXPECT_EQ(card.data(EmployeeCardsModel::CanEditRole).toBool(),
                  shown.department && shown.department->leadId == session().id());
        EXPECT_FALSE(card.data(EmployeeCardsModel::CanDeleteRole).toBool());
    }

    const QString workerId = worker->id;
    // The directory's list is replaced by every answer: keep what is needed, not the pointer.
    const QString workerDepartment = worker->department->id;
    // Editing is started from the details here, and that is why a successful save leads back to
    // them and not to the list.
    directory->openDetails(workerId);
    directory->editShown();
    ASSERT_EQ(directory->view(), QStringLiteral("edit"));
    directory->form()->setPosition(QStringLiteral("Старший инженер-программист"));
    directory->submitForm();
    ASSERT_TRUE(waitUntil([&] { return !directory->busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Сотрудник обновлен"));
    EXPECT_EQ(directory->view(), QStringLiteral("details")) << "back where editing started";
    EXPECT_EQ(directory->details()->position(), QStringLiteral("Старший инженер-программист"));
    // Looked up afresh, because the worker pointer from before the save may no longer be valid.
    EXPECT_EQ(byEmail(TestPortal::demoAccount(QStringLiteral("EMPLOYEE")).email)->position,
              QStringLiteral("Старший инженер-программист"));

    // The form accepts the choice of ADMIN from a head and sends it; the refusal comes back as the
    // general update error.
    directory->editShown();
    directory->form()->setRole(QStringLiteral("ADMIN"));
    directory->submitForm();
    ASSERT_TRUE(waitUntil([&] { return !directory->busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("error: Ошибка при обновлении"));
    EXPECT_EQ(directory->view(), QStringLiteral("edit")) << "the form stays open";
    EXPECT_EQ(directory->form()->role(), QStringLiteral("ADMIN")) << "with what was chosen";

    // The role is put back first, so that the next refusal can only be about the department.
    directory->form()->setRole(QStringLiteral("EMPLOYEE"));
    QString elsewhere;
    // Any department other than the worker's own will do; the loop simply keeps the last one it
    // meets.
    for (const Department& department : harness.frame().departments().departments()) {
        if (department.id != workerDepartment) {
            elsewhere = department.id;
        }
    }
    ASSERT_FALSE(elsewhere.isEmpty());
    directory->form()->setDepartmentId(elsewhere);
    directory->submitForm();
    ASSERT_TRUE(waitUntil([&] { return !directory->busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("error: Ошибка при обновлении"));
    // A refused change must leave the listed record as it was, although the form still shows the
    // other department.
    EXPECT_EQ(byEmail(TestPortal::demoAccount(QStringLiteral("EMPLOYEE")).email)->department->id,
              workerDepartment);
}

// Another administrator changes the employee while this one edits them; the list comes back with
// that change. The open form keeps what was typed, and that is what the portal stores.
TEST_F(PeopleEndToEnd, AListAnswerWhileTheFormIsOpenChangesNothingTyped) {
    signInAs(QStringLiteral("ADMIN"));
    openDirectory();
    const QString email = createEmployee(QStringLiteral("Temporary-2025"));
    const QString id = byEmail(email)->id;
    directory->openEdit(id);
    ASSERT_EQ(directory->view(), QStringLiteral("edit"));
    EmployeeForm& form = *directory->form();
    // Filling the form from the record does not count as a change; only what is set afterwards
    // does.
    EXPECT_FALSE(form.modified());
    form.setPosition(QStringLiteral("Ведущий аналитик"));
    EXPECT_TRUE(form.modified());

    // Starting from the form's values gives a complete update body, in which only the position and
    // the address differ from what was stored.
    EmployeeFormValues elsewhere = form.values();
    elsewhere.position = QStringLiteral("Стажёр");
    elsewhere.address = QStringLiteral("г. Казань");
    bool changedElsewhere = false;
    // This goes straight through the API client and past the directory, which therefore knows
    // nothing of the change until it fetches the list again.
    harness.access()
        .clients()
        .getApi(UnauthorizedAction::Change)
        ->patch(QStringLiteral("/employees/") + id, ApiBody::json(updateEmployeeBody(elsewhere)),
                &harness.network(), [&](const ApiResult& result) {
                    // The flag rises only on success; after a refusal the wait below runs out and
                    // the test stops there.
                    changedElsewhere = result.ok();
                    EXPECT_TRUE(result.ok()) << result.status << result.body.toStdString();
                });
    ASSERT_TRUE(waitUntil([&] { return changedElsewhere; }));
    directory->query().refetch();
    // Waiting for the new position, and not just for the end of loading, proves that the other
    // change has reached the list before the form is checked.
    ASSERT_TRUE(waitUntil([&] {
        const Employee* shown = byEmail(email);
        return shown && shown->position == QStringLiteral("Стажёр");
    }));

    EXPECT_EQ(directory->view(), QStringLiteral("edit"));
    EXPECT_EQ(form.position(), QStringLiteral("Ведущий аналитик"));
    // The address was not typed over in this form, yet it too keeps the value from when the form
    // was opened and does not take the new one from the list.
    EXPECT_EQ(form.address(), QStringLiteral("г. Москва, ул. Ленина; д. 5"));
    EXPECT_EQ(form.email(), email);
    directory->submitForm();
    ASSERT_TRUE(waitUntil([&] { return !directory->busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Сотрудник обновлен"));
    // The last save wins: the position typed here replaces the one stored in between.
    EXPECT_EQ(byEmail(email)->position, QStringLiteral("Ведущий аналитик"));
}

TEST_F(PeopleEndToEnd, AnAdminDeletesOthersButNeverThemselves) {
    signInAs(QStringLiteral("ADMIN"));
    openDirectory();
    const QString email = createEmployee(QStringLiteral("Temporary-2025"));
    const Employee* self = byEmail(session().email());
    ASSERT_NE(self, nullptr);
    const int requestsBefore = harness.network().sentCount();

    // Asking is allowed even for oneself and opens the dialog; the refusal comes only on
    // confirming, and without a request.
    directory->askDelete(self->id);
    ASSERT_TRUE(directory->deleteAsked());
    directory->confirmDelete();
    EXPECT_EQ(lastNotified(), QStringLiteral("error: Вы не можете удалить себя"));
    EXPECT_TRUE(directory->deleteAsked()) << "the dialog stays open";
    EXPECT_EQ(harness.network().sentCount(), requestsBefore);
    // The refused question is still open and has to be closed before the next deletion is asked.
    directory->cancelDelete();

    const Employee* doomed = byEmail(email);
    ASSERT_NE(doomed, nullptr);
    directory->openDetails(doomed->id);
    // deleteShown() only asks, about the employee whose details are open; the request goes out
    // with confirmDelete().
    directory->deleteShown();
    directory->confirmDelete();
    ASSERT_TRUE(waitUntil([&] { return !directory->deleteAsked(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Сотрудник удален"));
    EXPECT_EQ(byEmail(email), nullptr);
    // The details being shown belonged to the deleted employee, so the view falls back to the
    // list.
    EXPECT_EQ(directory->view(), QStringLiteral("list"));
}

// "Отменить" while the DELETE runs calls nothing off: the dialog stays, working, until the
// portal's answer closes it with its notification.
TEST_F(PeopleEndToEnd, ADeletionUnderWayCannotBeCancelled) {
    signInAs(QStringLiteral("ADMIN"));
    openDirectory();
    const QString email = createEmployee(QStringLiteral("Temporary-2025"));
    const Employee* doomed = byEmail(email);
    ASSERT_NE(doomed, nullptr);
    directory->askDelete(doomed->id);
    directory->confirmDelete();
    // Deleting has to be under way as soon as confirmDelete() returns, or the cancel below would
    // meet an idle dialog.
    ASSERT_TRUE(directory->deleting());
    directory->cancelDelete();
    EXPECT_TRUE(directory->deleteAsked()) << "the dialog stays while the request runs";
    // A question about another employee must not replace the running one. If it did, the dialog
    // would still be open after the answer, and the check after the wait would fail.
    directory->askDelete(directory->employees().first().id);
    ASSERT_TRUE(waitUntil([&] { return !directory->deleting(); }));
    EXPECT_FALSE(directory->deleteAsked());
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Сотрудник удален"));
    EXPECT_EQ(byEmail(email), nullptr);
}

TEST_F(PeopleEndToEnd, OwnPasswordChangeAndAdministratorReset) {
    signInAs(QStringLiteral("ADMIN"));
    openDirectory();
    const QString email = createEmployee(QStringLiteral("First-Password-1"));
    const Employee* created = byEmail(email);
    ASSERT_NE(created, nullptr);
    // Copied, because the pointer does not outlive the next change of the list, and this id is
    // needed again for the request's address.
    const QString accountId = created->userId;

    // The administrator sets a password, addressed by the account id.
    PasswordChange reset(&harness.access().clients(), &harness.notifications());
    reset.setAdminMode(true);
    reset.setAccountId(accountId);
    EXPECT_FALSE(reset.ownMode());
    reset.setNewPassword(QStringLiteral("Second-Password-2"));
    reset.setConfirmation(QStringLiteral("Second-Password-2"));
    // In administrator mode the form is complete without an old password; the new one and its
    // matching confirmation are enough.
    ASSERT_TRUE(reset.canSubmit());
    bool closed = false;
    // Listens for the signal that the change went through, on which a dialog showing this form
    // would close.
    QObject::connect(&reset, &PasswordChange::done, [&closed] { closed = true; });
    reset.submit();
    ASSERT_TRUE(waitUntil([&] { return !reset.busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Пароль успешно изменён"));
    EXPECT_TRUE(closed);
    EXPECT_EQ(harness.network()
                  .sentTo(QStringLiteral("/api/employees/change-password/") + accountId)
                  .size(),
              1);

    // The employee changes their own password: a wrong old one fails, twice.
    ASSERT_TRUE(signIn(email, QStringLiteral("Second-Password-2")));
    PasswordChange own(&harness.access().clients(), &harness.notifications());
    EXPECT_TRUE(own.ownMode());
    own.setOldPassword(QStringLiteral("Wrong-Password-0"));
    own.setNewPassword(QStringLiteral("Third-Password-3"));
    own.setConfirmation(QStringLiteral("Third-Password-3"));
    // The second round shows that a refusal leaves the form usable and the session alive, and does
    // so again when repeated.
    for (int attempt = 0; attempt < 2; ++attempt) {
        own.submit();
        ASSERT_TRUE(waitUntil([&] { return !own.busy(); }));
        EXPECT_EQ(lastNotified(), QStringLiteral("error: Произошла ошибка"));
        EXPECT_EQ(own.newPassword(), QStringLiteral("Third-Password-3")) << "texts stay";
    }
    // Only the old password is corrected; the new one and its confirmation are still there from
    // the failed attempts.
    own.setOldPassword(QStringLiteral("Second-Password-2"));
    own.submit();
    ASSERT_TRUE(waitUntil([&] { return !own.busy(); }));
    EXPECT_EQ(lastNotified(), QStringLiteral("success: Пароль успешно изменён"));
    EXPECT_EQ(session().email(), email) << "the session goes on";

    // signIn() logs out first, so each call is a fresh attempt: the replaced password is refused,
    // then the new one is accepted.
    EXPECT_FALSE(signIn(email, QStringLiteral("Second-Password-2")));
    EXPECT_TRUE(signIn(email, QStringLiteral("Third-Password-3")));
}

TEST_F(PeopleEndToEnd, TheBusinessCardLandsInDownloadsAndItsNotificationOpensTheFolder) {
    signInAs(QStringLiteral("EMPLOYEE"));
    openDirectory();
    const Employee* admin = byEmail(TestPortal::demoAccount(QStringLiteral("ADMIN")).email);
    ASSERT_NE(admin, nullptr);
    directory->openDetails(admin->id);
    // Saving the card needs no right to edit: this viewer may not change the administrator but can
    // still keep their card.
    EXPECT_FALSE(directory->details()->canEdit());
    directory->details()->saveCard();
    // The second save meets a file of the same name and has to pick another, checked at the end by
    // the " (1)" in it.
    directory->details()->saveCard();

    EXPECT_EQ(lastNotified(),
              QStringLiteral("success: Визитка сохранена в папку «Загрузки» — нажмите, чтобы "
                             "открыть"));
    const QDir downloads(harness.frame().shell().downloadsFolder());
    const QString name = admin->fullName + QStringLiteral(".vcf");
    QFile saved(downloads.filePath(name));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so line ends are compared exactly as they were
    // written.
    EXPECT_EQ(saved.readAll(), directory->details()->cardText().toUtf8());
    EXPECT_TRUE(downloads.exists(admin->fullName + QStringLiteral(" (1).vcf")))
        << "the first file is not overwritten";

    // Activating the notification by its id stands for the user's click; the harness records the
    // address to be opened instead of showing a folder.
    harness.notifications().activate(
        harness.notifications().index(0).data(Notifications::IdRole).toInt());
    ASSERT_FALSE(harness.opened().isEmpty());
    EXPECT_EQ(harness.opened().last(), QUrl::fromLocalFile(downloads.absolutePath()));
}

} // namespace
