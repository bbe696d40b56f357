/*
 * Works the department form the way a user would, choosing a name, a head and members, and
 * compares the state shown or the request sent on saving. The tests run as a signed-in
 * administrator, and a form is handed over only after its requests have settled. Creating and
 * editing use the same form class; editing fills it from a department's JSON. The two pickers draw
 * on one employee list, and each leaves out the people chosen in the other. The hub carries the
 * news that a drop-down has opened, which makes the others close.
 */
#include "DepartmentForm.h"
#include "DropdownHub.h"
#include "Notifications.h"
#include "OrgFixture.h"
#include "QtPrinters.h"
#include "ScreenQuery.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;

namespace {

class DepartmentFormTest : public testing::Test, public OrgFixture {
protected:
    DepartmentFormTest() { signIn(QStringLiteral("ADMIN"), QStringLiteral("u9")); }

    // The form gets plain pointers into the harness and to the hub, so it must be destroyed before
    // the fixture, as a local of a test body is.
    std::unique_ptr<DepartmentForm> open() {
        auto form = std::make_unique<DepartmentForm>(&harness.access().queries(),
                                                     &harness.access().clients(),
                                                     &harness.notifications(), &hub);
        // Lets the employee list arrive first; otherwise the pickers could still be empty when a
        // test chooses from them.
        settle();
        return form;
    }
    std::unique_ptr<DepartmentForm> edit(const QByteArray& json) {
        auto form = open();
        form->startEdit(departmentFromJson(QJsonDocument::fromJson(json).object()));
        return form;
    }
    // Gives the account ids in row order, read through the model's role as a view would read them.
    QStringList offered(EmployeeOptionsModel* options) {
        QStringList ids;
        for (int row = 0; row < options->rowCount(); ++row) {
            ids << options->index(row).data(EmployeeOptionsModel::UserIdRole).toString();
        }
        return ids;
    }
    // What the last change request sent: method, path, Content-Type and body.
    std::tuple<QByteArray, QString, QByteArray, QByteArray> lastChange() {
        // Takes the newest request of whatever kind, so call it right after the change has settled
        // and before anything else is requested.
        const TestNetwork::Sent& sent = harness.network().sent().last();
        return {sent.method, sent.url.path(), sent.header("Content-Type"), sent.body};
    }

    DropdownHub hub{nullptr};
};

TEST_F(DepartmentFormTest, RequestBodies) {
    struct Case {
        const char* title;
        bool editing;
        QStringList members;
        QByteArray method;
        QString path;
        QByteArray body;
    };
    for (const Case& c : {
             // In the bodies the keys stand in alphabetical order, as QJsonObject keeps them. The
             // spaces around the name are sent as typed, and with no members the employees key is
             // absent, not an empty array.
             Case{"create without members",
                  false,
                  {},
                  "POST",
                  "/api/departments",
                  R"({"leadId":"u1","name":" Отдел 1 "})"},
             Case{"create with members",
                  false,
                  {"u3", "u2"},
                  "POST",
                  "/api/departments",
                  R"({"employees":["u3","u2"],"leadId":"u1","name":" Отдел 1 "})"},
             Case{"edit, all members removed",
                  true,
                  {},
                  "PATCH",
                  "/api/departments/5",
                  R"({"leadId":"u1","name":" Отдел 1 "})"},
             Case{"edit with a member",
                  true,
                  {"u4"},
                  "PATCH",
                  "/api/departments/5",
                  R"({"employees":["u4"],"leadId":"u1","name":" Отдел 1 "})"},
         }) {
        auto form = c.editing ? edit(department("5", "Старое", "u7", {"u7", "u2", "u3"})) : open();
        // The edited department opens with u2 and u3 as members, since its head u7 is left out.
        // Both are removed so that only the case's own members remain.
        for (const QString& member : form->members()) {
            form->removeMember(member);
        }
        form->setName(QStringLiteral(" Отдел 1 "));
        form->chooseHead(QStringLiteral("u1"));
        for (const QString& member : c.members) {
            // Members are sent in the order they were chosen: u3 before u2 stays that way in the
            // body.
            form->toggleMember(member);
        }
        ASSERT_TRUE(form->canSave()) << c.title;
        form->save();
        settle();
        EXPECT_EQ(lastChange(),
                  std::make_tuple(c.method, c.path, QByteArray("application/json"), c.body))
            << c.title;
    }
}

// The employee list is asked for again whenever another screen shows it; its answer may drop or
// rename people, but what the user chose in the open form stays chosen and is what is saved.
TEST_F(DepartmentFormTest, AListAnswerWhileTheFormIsOpenChangesNothingChosen) {
    auto form = edit(department("5", "Отдел", "u2", {"u3"}));
    EXPECT_FALSE(form->modified());
    form->setName(QStringLiteral("Отдел продаж"));
    form->toggleMember(QStringLiteral("u4"));
    EXPECT_TRUE(form->modified());

    // The next answer names only u1 and u2, so the chosen u3 and u4 are no longer in it.
    employees = employeeList(2);
    ScreenQuery another(&harness.access().queries());
    another.setAnswerForm(AnswerForm::Bytes); // as the directory shows it
    another.setPath(QStringLiteral("/employees"));
    settle();
    // Of u1 and u2 the head u2 is left out, which leaves one option; the first list of nine would
    // leave eight. Only once this holds do the checks below say anything about the new list.
    ASSERT_EQ(offered(form->memberOptions()).size(), 1) << "the fresh list has arrived";

    EXPECT_EQ(form->name(), QStringLiteral("Отдел продаж"));
    EXPECT_EQ(form->head(), QStringLiteral("u2"));
    EXPECT_EQ(form->members(), (QStringList{"u3", "u4"}));
    EXPECT_TRUE(form->modified());
    form->save();
    settle();
    EXPECT_EQ(std::get<3>(lastChange()),
              QByteArray(R"({"employees":["u3","u4"],"leadId":"u2","name":"Отдел продаж"})"));
}

TEST_F(DepartmentFormTest, ModifiedOnlyWhileTheValuesDifferFromTheOpenedOnes) {
    auto form = edit(department("5", "Отдел", "u2", {"u3"}));
    form->setName(QStringLiteral("Отдел 2"));
    form->removeMember(QStringLiteral("u3"));
    EXPECT_TRUE(form->modified());
    // What counts is the values, not that something was changed: the old name is set again and u3
    // is toggled back in, so nothing differs any more.
    form->setName(QStringLiteral("Отдел"));
    form->toggleMember(QStringLiteral("u3"));
    EXPECT_FALSE(form->modified()) << "back to what it opened with";
    // Starting a new department also sets new values to compare with, so the emptied fields do not
    // count as a change.
    form->startCreate();
    EXPECT_FALSE(form->modified());
}

TEST_F(DepartmentFormTest, EditingStartsFromTheDepartmentWithoutItsHeadAmongTheMembers) {
    // The head u2 is listed among the employees too. It is dropped from the members, and the
    // others keep their order.
    auto form = edit(department("5", "Отдел №1", "u2", {"u3", "u2", "u1"}));
    EXPECT_EQ(form->head(), QStringLiteral("u2"));
    EXPECT_EQ(form->members(), (QStringList{"u3", "u1"}));
    EXPECT_FALSE(form->nameInvalid()) << "a stored name is not checked when the form opens";
    // The name check does not hold back saving here, although the same "Отдел №1" is refused when
    // it is set through setName.
    EXPECT_TRUE(form->canSave());
    EXPECT_EQ(form->saveText(), QStringLiteral("Сохранить"));
    EXPECT_EQ(form->chosenCaption(), QStringLiteral("Выбранные сотрудники (2)"));
}

TEST_F(DepartmentFormTest, EditingADepartmentWithoutHeadCannotBeSavedUntilOneIsChosen) {
    auto form = edit(department("5", "Отдел", "", {"u3"}));
    EXPECT_FALSE(form->hasHead());
    EXPECT_FALSE(form->canSave());
    form->chooseHead(QStringLiteral("u3"));
    EXPECT_FALSE(form->hasHead()) << "a member is not offered as head";
    // u4 is neither head nor member, so the picker offers it, and the head was all that was
    // missing for saving.
    form->chooseHead(QStringLiteral("u4"));
    EXPECT_TRUE(form->canSave());
}

TEST_F(DepartmentFormTest, TheNameIsCheckedAtEachChange) {
    auto form = open();
    // With a head chosen, canSave below depends on the name alone.
    form->chooseHead(QStringLiteral("u1"));
    for (const auto& [name, valid] :
         std::initializer_list<std::pair<const char16_t*, bool>>{{u"Отдел продаж-2", true},
                                                                 {u"Учёт", false},
                                                                 {u"Отдел №1", false},
                                                                 {u"a_b", false},
                                                                 {u"Отд.", false},
                                                                 {u"   ", true},
                                                                 {u"", false}}) {
        // One form takes all the names in turn, so a good name must also clear the refusal of the
        // one before: three spaces pass right after "Отд." has failed.
        form->setName(QString::fromUtf16(name));
        EXPECT_EQ(form->nameInvalid(), !valid) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(form->canSave(), valid) << QString::fromUtf16(name).toStdString();
    }
}

TEST_F(DepartmentFormTest, NobodyIsHeadAndMemberAtOnce) {
    auto form = open();
    form->toggleMember(QStringLiteral("u2"));
    EXPECT_FALSE(offered(form->headOptions()).contains(QStringLiteral("u2")));
    form->chooseHead(QStringLiteral("u5"));
    EXPECT_FALSE(offered(form->memberOptions()).contains(QStringLiteral("u5")));
    // Nine employees less the member u2 leave eight possible heads; nine less the head u5 leave
    // eight possible members. u2 itself stays in the member list, so that a second click can take
    // it out.
    EXPECT_EQ(offered(form->headOptions()).size(), 8);
    EXPECT_EQ(offered(form->memberOptions()).size(), 8);
    // u5 is the head already, so this click must change nothing.
    form->toggleMember(QStringLiteral("u5"));
    EXPECT_EQ(form->members(), QStringList{"u2"});
    form->toggleMember(QStringLiteral("u2"));
    EXPECT_TRUE(form->members().isEmpty()) << "a second click takes the member out";
}

TEST_F(DepartmentFormTest, OpeningOnePickerClosesTheOtherAndAnyDropDown) {
    auto form = open();
    form->toggleHeadList();
    EXPECT_TRUE(form->headListOpen());
    form->toggleMemberList();
    EXPECT_TRUE(form->memberListOpen());
    EXPECT_FALSE(form->headListOpen());
    form->toggleMember(QStringLiteral("u1"));
    EXPECT_TRUE(form->memberListOpen()) << "choosing a member leaves the list open";

    QStringList announced;
    // Connected only now, so the openings further up are not in the list, and the first entry is
    // that of the next toggle.
    QObject::connect(&hub, &DropdownHub::opened, [&](const QString& id) { announced << id; });
    form->toggleHeadList();
    EXPECT_EQ(announced, QStringList{"lead-dropdown"});
    EXPECT_FALSE(form->memberListOpen());
    form->chooseHead(QStringLiteral("u2"));
    EXPECT_FALSE(form->headListOpen()) << "choosing the head closes its list";

    form->toggleMemberList();
    EXPECT_EQ(announced.last(), QStringLiteral("employees-dropdown"));
    // An identifier that is not one of the form's own two stands for a drop-down elsewhere on the
    // screen; the form must close its list on hearing it.
    hub.announceOpened(hub.nextIdentifier());
    EXPECT_FALSE(form->memberListOpen()) << "a filter's drop-down opened";
}

TEST_F(DepartmentFormTest, TheSummaryShowsFiveAvatarsAndCountsTheRest) {
    auto form = open();
    for (const char* id : {"u1", "u2", "u3", "u4", "u5", "u6", "u7"}) {
        form->toggleMember(QString::fromLatin1(id));
    }
    // The accounts alternate between "Иванов" and "петров", so the initials alternate too, the
    // second one upper-cased. Seven members less the five shown give "+2".
    EXPECT_EQ(form->avatars(), (QStringList{"И", "П", "И", "П", "И"}));
    EXPECT_EQ(form->extraMembers(), QStringLiteral("+2"));
    EXPECT_EQ(form->summaryName(), QStringLiteral("Не указано"));
    EXPECT_EQ(form->summaryHead(), QStringLiteral("Не выбран"));
}

TEST_F(DepartmentFormTest, WithoutTheEmployeeListChosenPeopleHaveNoNames) {
    // The answer still has status 200, but its body is an object and not a list, so it yields no
    // employees.
    employees = R"({"message":"down"})";
    auto form = edit(department("5", "Отдел", "u1", {"u2"}));
    // The head is held by id, so it counts as chosen although no name can be found for it.
    EXPECT_TRUE(form->hasHead());
    // The department's JSON does carry the head's full name, yet the form looks names up in the
    // employee list alone.
    EXPECT_EQ(form->headName(), QString());
    EXPECT_EQ(form->headInitial(), QString());
    EXPECT_EQ(form->summaryHead(), QStringLiteral("Не выбран"));
    EXPECT_EQ(form->avatars(), QStringList{"?"});
    EXPECT_EQ(form->headOptions()->rowCount(), 0);
}

TEST_F(DepartmentFormTest, AFailedSaveShowsThePortalsMessageOrTheFallbackAndKeepsTheEntries) {
    struct Case {
        bool editing;
        TestNetwork::Answer answer;
        QString shown;
    };
    // The message in the body is shown when there is one. A body that is not JSON, or has no
    // message, leads to the fallback text, which differs between creating and updating.
    for (const Case& c : {
             Case{false, TestNetwork::json(409, R"({"message":"Такой отдел уже есть"})"),
                  "error: Такой отдел уже есть"},
             Case{false, TestNetwork::json(500, "<html>"), "error: Ошибка при создании отдела"},
             Case{true, TestNetwork::json(500, "{}"), "error: Ошибка при обновлении отдела"},
         }) {
        // Both keys get the same answer, as the form's mode decides which request is made; each
        // case overwrites the answer of the one before.
        answers[QStringLiteral("POST /api/departments")] = c.answer;
        answers[QStringLiteral("PATCH /api/departments/5")] = c.answer;
        auto form = c.editing ? edit(department("5", "Отдел", "u1", {})) : open();
        bool saved = false;
        QObject::connect(form.get(), &DepartmentForm::saved, [&] { saved = true; });
        form->setName(QStringLiteral("Отдел"));
        form->chooseHead(QStringLiteral("u1"));
        form->save();
        // Checked before settle, while the request is still open: saving is on from the moment of
        // the call, and canSave stays false until the answer is in.
        EXPECT_TRUE(form->saving());
        EXPECT_FALSE(form->canSave());
        settle();
        EXPECT_FALSE(form->saving());
        EXPECT_FALSE(saved);
        EXPECT_EQ(harness.notified().last(), c.shown);
        EXPECT_EQ(form->name(), QStringLiteral("Отдел"));
        // After the failure the entries are complete as before, so the user can save again without
        // typing anything anew.
        EXPECT_TRUE(form->canSave());
    }
}

} // namespace
