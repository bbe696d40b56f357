/*
 * Checks the rules behind the department screens: how members are counted and unfolded, which
 * names are valid, who may change what, which row is selected next and what a request carries. No
 * network or screen is involved; records are built from JSON, handed to the rule functions, and
 * the results compared. Rules with many variants have a table, and each row of it runs as a test
 * under its own title.
 */
#include "DepartmentRules.h"
#include "QtPrinters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::org;

namespace {

QString account(const char* id, const char* name) {
    return QStringLiteral(
               R"({"id":"%1","email":"%1@x.ru","profile":{"fullName":"%2","position":"P"}})")
        .arg(QLatin1String(id), QString::fromUtf8(name));
}

// A department whose head is `lead` (none when empty) with the listed member ids.
Department departmentOf(const char* lead, const QStringList& members) {
    QStringList employees;
    for (const QString& id : members) {
        // The byte arrays are temporaries that last until the end of this statement, long enough
        // for account to copy their text into the string it returns.
        employees << account(id.toLatin1().constData(), ("Имя " + id).toUtf8().constData());
    }
    // The first character is read here, so a missing head is passed as an empty string and never
    // as a null pointer. Both lead and leadId then become null.
    const QString leadJson = *lead ? account(lead, "Глава Отдела") : QStringLiteral("null");
    const QString leadId =
        *lead ? QStringLiteral("\"%1\"").arg(QLatin1String(lead)) : QStringLiteral("null");
    const QString json =
        QStringLiteral(R"({"id":"d","name":"Отдел","leadId":%1,"lead":%2,"employees":[%3]})")
            .arg(leadId, leadJson, employees.join(u','));
    return departmentFromJson(QJsonDocument::fromJson(json.toUtf8()).object());
}

QStringList ids(const QList<DepartmentPerson>& people) {
    QStringList out;
    for (const DepartmentPerson& person : people) {
        out << person.id;
    }
    return out;
}

struct CountCase {
    const char* title;
    const char* lead;
    QStringList members;
    // The head counts once, whether or not it is also listed among the members.
    int count;
    bool headRow;
    // The ids of the member rows in the order shown, without the head, which has a row of its own.
    QStringList rows;
    // Empty when the rows already show everybody.
    QString more;
};

class MemberCount : public testing::TestWithParam<CountCase> {};

TEST_P(MemberCount, CountsAndUnfoldsTheCard) {
    const CountCase& c = GetParam();
    const Department department = departmentOf(c.lead, c.members);
    EXPECT_EQ(memberCount(department), c.count);
    // For the members a, h, b, c, d, e with head h the count is 6. The head takes its own row, a
    // to d fill the four member rows, and e is left over, so one more is announced. Six members
    // without a head leave two over.
    const UnfoldedRows rows = unfoldedRows(department);
    EXPECT_EQ(rows.head.has_value(), c.headRow);
    EXPECT_EQ(ids(rows.members), c.rows);
    EXPECT_EQ(moreMembersText(rows.more), c.more);
}

// The head and four others fill the card exactly, the largest department for which no further
// members are announced.
const QStringList fiveWithHead{"h", "a", "b", "c", "d"};

INSTANTIATE_TEST_SUITE_P(
    Table, MemberCount,
    testing::Values(
        CountCase{"HeadAmongSixMembers",
                  "h",
                  {"a", "h", "b", "c", "d", "e"},
                  6,
                  true,
                  {"a", "b", "c", "d"},
                  "Еще 1 сотрудников"},
        CountCase{"HeadOutsideFiveMembers",
                  "h",
                  {"a", "b", "c", "d", "e"},
                  6,
                  true,
                  {"a", "b", "c", "d"},
                  "Еще 1 сотрудников"},
        CountCase{"OnlyTheHead", "h", {"h"}, 1, true, {}, ""},
        CountCase{"HeadWithoutMembers", "h", {}, 1, true, {}, ""},
        CountCase{"NoHeadSixMembers",
                  "",
                  {"a", "b", "c", "d", "e", "f"},
                  6,
                  false,
                  {"a", "b", "c", "d"},
                  "Еще 2 сотрудников"},
        CountCase{"HeadAndExactlyFourOthers", "h", fiveWithHead, 5, true, {"a", "b", "c", "d"}, ""},
        CountCase{"Empty", "", {}, 0, false, {}, ""}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.title; });

TEST(MemberCountText, TheWordNeverChanges) {
    EXPECT_EQ(memberCountText(1), QStringLiteral("1 сотрудников"));
    EXPECT_EQ(memberCountText(6), QStringLiteral("6 сотрудников"));
}

struct NameCase {
    const char* title;
    QString name;
    bool valid;
};

class NameRule : public testing::TestWithParam<NameCase> {};

TEST_P(NameRule, Applies) {
    EXPECT_EQ(isValidDepartmentName(GetParam().name), GetParam().valid)
        << GetParam().name.toStdString();
}

// The Cyrillic range runs from U+0410 to U+044F, and the cases take the code points on either
// side, U+040F and U+0450. Ё (U+0401) and ё (U+0451) lie outside it as well, so "Учёт" fails.
// Spaces of other kinds and a tab pass, while a non-breaking hyphen does not. 200 letters are
// accepted, 201 are too many.
INSTANTIATE_TEST_SUITE_P(
    Table, NameRule,
    testing::Values(NameCase{"CyrillicSpaceHyphenDigits", "Отдел продаж-2", true},
                    NameCase{"Latin", "Sales Team", true},
                    NameCase{"RangeEdges", "АЯаяAZaz09", true}, NameCase{"SpacesOnly", "   ", true},
                    NameCase{"UnicodeSpaces",
                             QString::fromUtf16(u"Отдел\u00A0продаж\u2003\u3000\t"), true},
                    NameCase{"Empty", "", false}, NameCase{"CapitalYo", "Ёлки", false},
                    NameCase{"SmallYo", "Учёт", false}, NameCase{"NumeroSign", "Отдел №1", false},
                    NameCase{"Underscore", "a_b", false}, NameCase{"FullStop", "Отд.", false},
                    NameCase{"UkrainianI", QString::fromUtf16(u"\u0406"), false},
                    NameCase{"JustPastYa", QString::fromUtf16(u"\u0450"), false},
                    NameCase{"JustBeforeA", QString::fromUtf16(u"\u040F"), false},
                    NameCase{"NonBreakingHyphen", QString::fromUtf16(u"\u2011"), false},
                    NameCase{"TwoHundred", QString(200, u'я'), true},
                    NameCase{"TwoHundredOne", QString(201, u'я'), false}),
    [](const testing::TestParamInfo<NameCase>& info) { return info.param.title; });

struct EditCase {
    const char* title;
    const char* role;
    const char* sessionId;
    // Empty for a department that has no head.
    const char* lead;
    bool edit;
};

class WhoMayEdit : public testing::TestWithParam<EditCase> {};

// An administrator may edit whatever department it is; a manager only the one whose head has the
// session's own id. An employee may not, even as its head.
TEST_P(WhoMayEdit, Decides) {
    const EditCase& c = GetParam();
    EXPECT_EQ(mayEditDepartment(roleOf(QString::fromLatin1(c.role)),
                                QString::fromLatin1(c.sessionId), departmentOf(c.lead, {})),
              c.edit);
}

// ManagerWithoutHead pairs an empty session id with a missing head: two absent ids must not pass
// for a match. Roles are compared with their case, so "manager" grants nothing.
INSTANTIATE_TEST_SUITE_P(Table, WhoMayEdit,
                         testing::Values(EditCase{"Admin", "ADMIN", "u9", "h", true},
                                         EditCase{"AdminWithoutHead", "ADMIN", "u9", "", true},
                                         EditCase{"ManagerHeadingIt", "MANAGER", "h", "h", true},
                                         EditCase{"ManagerOfAnother", "MANAGER", "u9", "h", false},
                                         EditCase{"ManagerWithoutHead", "MANAGER", "", "", false},
                                         EditCase{"EmployeeHeadingIt", "EMPLOYEE", "h", "h", false},
                                         EditCase{"RoleInOtherCase", "manager", "h", "h", false}),
                         [](const testing::TestParamInfo<EditCase>& info) {
                             return info.param.title;
                         });

TEST(AddAndDelete, OnlyAnAdministrator) {
    // The empty text stands for a session without a role, which gets neither right.
    for (const char* role : {"ADMIN", "MANAGER", "EMPLOYEE", ""}) {
        const bool admin = QLatin1String(role) == QLatin1String("ADMIN");
        EXPECT_EQ(mayAddDepartment(roleOf(QString::fromLatin1(role))), admin) << role;
        EXPECT_EQ(mayDeleteDepartment(roleOf(QString::fromLatin1(role))), admin) << role;
    }
}

TEST(Selection, AfterDeleteAndEdit) {
    struct Case {
        int at, countBefore, afterDelete, afterEdit;
    };
    // first, middle, last of three; the only one
    for (const Case& c :
         {Case{0, 3, 0, 0}, Case{1, 3, 0, 1}, Case{2, 3, 1, 2}, Case{0, 1, -1, 0}}) {
        // The function takes the count after the deletion, hence the minus one. Deleting the
        // middle of three selects the row above, 0; deleting the first stays at 0; deleting the
        // only one gives -1, no selection.
        EXPECT_EQ(selectionAfterDelete(c.at, c.countBefore - 1), c.afterDelete) << c.at;
        // The index comes back unchanged in each case: the selection follows the row, not the
        // record.
        EXPECT_EQ(selectionAfterEdit(c.at, c.countBefore), c.afterEdit) << c.at;
    }
}

TEST(RequestBody, CarriesMembersOnlyWhenThereAreSome) {
    struct Case {
        QString name;
        QString lead;
        QStringList members;
        QByteArray json;
    };
    for (const Case& c : {
             Case{" Отдел ", "u1", {}, R"({"leadId":"u1","name":" Отдел "})"},
             Case{"Отдел",
                  "u1",
                  {"u3", "u2"},
                  R"({"employees":["u3","u2"],"leadId":"u1","name":"Отдел"})"},
         }) {
        // The compact form has no white space and its keys are sorted, so the bytes can be
        // compared directly.
        EXPECT_EQ(QJsonDocument(departmentRequestBody(c.name, c.lead, c.members))
                      .toJson(QJsonDocument::Compact),
                  c.json);
    }
}

TEST(DepartmentRecord, MissingAndWronglyTypedFieldsReadAsNothing) {
    // The number 7 is accepted as an id and read as text, but the number 5 is not accepted as a
    // name. A lead that is not an object counts as none, and the entry 1 among the employees is
    // skipped, while the one with only an id is kept.
    const Department department = departmentFromJson(
        QJsonDocument::fromJson(
            R"({"id":7,"name":5,"leadId":null,"lead":"x","employees":[1,{"id":"a"}]})")
            .object());
    EXPECT_EQ(department.id, QStringLiteral("7"));
    EXPECT_EQ(department.name, QString());
    EXPECT_FALSE(department.leadId);
    EXPECT_FALSE(department.lead);
    // Has to stop the test on failure, because the next line reads the first entry.
    ASSERT_EQ(department.employees.size(), 1);
    EXPECT_EQ(department.employees[0].fullName, QString());
}

TEST(DepartmentRecord, TheHeadsPhoneComesFromTheAccountOrElseItsProfile) {
    // An empty phone on the account counts as missing, so "+7 2" from the profile is used; with
    // neither, the phone stays empty.
    for (const auto& [json, phone] : std::initializer_list<std::pair<const char*, const char*>>{
             {R"({"phone":"+7 1","profile":{"phone":"+7 2"}})", "+7 1"},
             {R"({"phone":"","profile":{"phone":"+7 2"}})", "+7 2"},
             {R"({"profile":{}})", ""}}) {
        const QJsonObject lead = QJsonDocument::fromJson(json).object();
        // The record has a lead and nothing else; the other fields may be absent without the lead
        // being lost.
        const Department department = departmentFromJson(QJsonObject{{"lead", lead}});
        ASSERT_TRUE(department.lead);
        EXPECT_EQ(department.lead->phone, QString::fromUtf8(phone));
    }
}

TEST(Initial, FirstLetterUpperCased) {
    EXPECT_EQ(initialOf(QStringLiteral("иванов Иван")), QStringLiteral("И"));
    EXPECT_EQ(initialOf(QString()), QString());
    // U+1D400 takes two UTF-16 units, so the initial has to be cut by code point; taking just the
    // first unit would leave half a character.
    EXPECT_EQ(initialOf(QString::fromUtf16(u"\U0001D400x")), QString::fromUtf16(u"\U0001D400"));
}

} // namespace
