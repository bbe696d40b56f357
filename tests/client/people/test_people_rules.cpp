// The people screens' rules as tables: name and position checks, the phone mask, the password
// generator, name parts, who may do what, the directory's filter and the request bodies.
#include "EditRights.h"
#include "Employee.h"
#include "EmployeeRequests.h"
#include "EmployeeSearch.h"
#include "FieldChecks.h"
#include "NameParts.h"
#include "PasswordGenerator.h"
#include "PersonChecks.h"
#include "PhoneMask.h"
#include "QtPrinters.h"
#include "Roles.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::org;
using namespace veltan::people;

namespace {

// Checks the people code's rules directly, by calling them with fixed inputs and comparing the
// results, with no portal, network or event loop involved. Most tests walk a table and print the
// failing row's input, so a new rule usually means a new row. The tests share no state and can run
// in any order. Random passwords are judged by their characters and their statistics, while the
// draw beneath them is fed scripted words to reach its edge exactly.
TEST(PersonChecks, NamesAreOneToAHundredCyrillicLetters) {
    // Ё and ё lie outside the unbroken run from А to я in Unicode, so a check by that range alone
    // would refuse them; several rows hold them for that reason. Nothing is trimmed, so a trailing
    // space fails, and so do hyphens, apostrophes and inner spaces. The rows of 100 and 101
    // letters mark the upper limit, the empty one the lower.
    const struct {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral("Иван"), true},
        {QStringLiteral("Пётр"), true},
        {QStringLiteral("Ёлкин"), true},
        {QStringLiteral("ёЁ"), true},
        {QStringLiteral("Я"), true},
        {QString(100, QChar(u'а')), true},
        {QString(101, QChar(u'а')), false},
        {QString(), false},
        {QStringLiteral("Римский-Корсаков"), false},
        {QStringLiteral("Ivan"), false},
        {QStringLiteral("Иван "), false},
        {QStringLiteral("Иван Петрович"), false},
        {QStringLiteral("О'Коннор"), false},
        {QStringLiteral("Иван1"), false},
        // Letters outside А–Я of other Cyrillic alphabets are no Russian name letters.
        {QStringLiteral("Євген"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validateName(c.name), c.valid) << c.name.toStdString();
    }
}

// Both alphabets, digits and spaces pass, as do brackets, comma, ampersand, slash, hyphen, full
// stop and the short dash (–). The long dash (—) looks much the same but is refused, like the
// plus, colon and exclamation mark. The limit is 200 characters, and an empty position is refused.
TEST(PersonChecks, PositionsAllowLettersDigitsSpacesAndAFewMarks) {
    const struct {
        QString position;
        bool valid;
    } cases[] = {
        {QStringLiteral("Ведущий инженер"), true},
        {QStringLiteral("Senior Developer"), true},
        {QStringLiteral("Инженер 2 категории (Ёлки), отдел R&D / QA - тест."), true},
        {QStringLiteral("Менеджер – продажи"), true},
        {QString(200, QChar(u'x')), true},
        {QString(201, QChar(u'x')), false},
        {QString(), false},
        {QStringLiteral("Директор!"), false},
        {QStringLiteral("Директор — главный"), false},
        {QStringLiteral("C++ developer"), false},
        {QStringLiteral("Менеджер: продажи"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validatePosition(c.position), c.valid) << c.position.toStdString();
    }
}

TEST(PersonChecks, EmailAndPasswordAreTheSignInChecks) {
    // The last part of the domain needs more than one letter and a dot before it, two dots in a
    // row are refused, and only Latin letters count. Spaces are not trimmed here, so the leading
    // one fails.
    const struct {
        QString email;
        bool valid;
    } cases[] = {
        {QStringLiteral("ivan@veltan.ru"), true},
        {QStringLiteral("ivan.petrov-2@mail.veltan.com"), true},
        {QStringLiteral("ivan..petrov@veltan.ru"), false},
        {QStringLiteral("ivan@veltan.r"), false},
        {QStringLiteral("иван@veltan.ru"), false},
        {QStringLiteral("ivan@veltan"), false},
        {QStringLiteral(" ivan@veltan.ru"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(validateEmail(c.email), c.valid) << c.email.toStdString();
    }
    // Seven characters are too few and eight are enough; digits alone will do.
    EXPECT_FALSE(validatePassword(QStringLiteral("1234567")));
    EXPECT_TRUE(validatePassword(QStringLiteral("12345678")));
}

// The text is reduced to its digits and built up again, and a full group brings its separator with
// it: "+7 (916" becomes "+7 (916) " with the space. That is why a Backspace must skip the
// formatting: it would put back the space just removed, and the user could never delete past it.
TEST(PhoneMask, FormatsEveryChangeButABackspace) {
    // A worked row: "+7 (916) 123 456" has the digits 7 916 123 456, which are grouped again as
    // "+7 (916) 123 45 6". With "+7 (916 123" the missing bracket returns, and the full group 123
    // gets its trailing space.
    const struct {
        QString text;
        bool backspace;
        QString shown;
    } cases[] = {
        // The first digit typed is the hidden country digit.
        {QStringLiteral("9"), false, QStringLiteral("+7")},
        {QStringLiteral("+79"), false, QStringLiteral("+7 (9")},
        {QStringLiteral("+7 (916"), false, QStringLiteral("+7 (916) ")},
        {QStringLiteral("+7 (9161"), false, QStringLiteral("+7 (916) 1")},
        {QStringLiteral("+7 (916) 1234"), false, QStringLiteral("+7 (916) 123 4")},
        {QStringLiteral("+7 (916) 123 456"), false, QStringLiteral("+7 (916) 123 45 6")},
        // Pasted whole, with or without separators; 8 in front becomes 7.
        {QStringLiteral("89161234567"), false, QStringLiteral("+7 (916) 123 45 67")},
        {QStringLiteral("+7 916 123-45-67"), false, QStringLiteral("+7 (916) 123 45 67")},
        {QStringLiteral("8 (916) 123 45 67"), false, QStringLiteral("+7 (916) 123 45 67")},
        // More than 11 digits: the rest is dropped.
        {QStringLiteral("+7 (916) 123 45 6789"), false, QStringLiteral("+7 (916) 123 45 67")},
        // A Backspace keeps the text exactly, separator and all.
        {QStringLiteral("+7 (916) 123 45 6"), true, QStringLiteral("+7 (916) 123 45 6")},
        {QStringLiteral("+7 (916) "), true, QStringLiteral("+7 (916) ")},
        {QStringLiteral("+7 (916)"), true, QStringLiteral("+7 (916)")},
        // Anything else that removed text (Ctrl+Backspace, Delete, cut) is formatted again.
        {QStringLiteral("+7 (916 123"), false, QStringLiteral("+7 (916) 123 ")},
        {QStringLiteral("+7 (916) 123 "), false, QStringLiteral("+7 (916) 123 ")},
        {QStringLiteral("+7 (91"), false, QStringLiteral("+7 (91")},
        {QString(), false, QStringLiteral("+7")},
        {QString(), true, QString()},
    };
    for (const auto& c : cases) {
        // The flag changes the outcome for the same kind of text: an empty field turns into "+7"
        // after an ordinary change but stays empty after a Backspace.
        EXPECT_EQ(maskPhoneEdit(c.text, c.backspace), c.shown)
            << c.text.toStdString() << (c.backspace ? " (Backspace)" : "");
    }
    // The full length is 18: eleven digits, the plus, two brackets and four spaces.
    EXPECT_EQ(formatPhone(QStringLiteral("89161234567")).size(), 18);
}

TEST(PasswordGenerator, TwentyFourCharactersOfTheNinetyOneCharacterSet) {
    // The size has to be exact because the tests below calculate with 91; a character added to the
    // set changes their numbers as well.
    ASSERT_EQ(passwordAlphabet.size(), 91);
    for (const QChar character : passwordAlphabet) {
        // A character listed twice would be drawn twice as often, however even the draw itself is.
        EXPECT_EQ(passwordAlphabet.count(character), 1) << QString(character).toStdString();
    }
    // One password could miss a rare stray character; 200 of them give 4,800 characters to look
    // at.
    for (int i = 0; i < 200; ++i) {
        const QString password = generatePassword();
        ASSERT_EQ(password.size(), generatedPasswordLength);
        for (const QChar character : password) {
            ASSERT_TRUE(passwordAlphabet.contains(character));
        }
    }
}

TEST(PasswordGenerator, EveryCharacterIsEquallyLikely) {
    // Chi-square over 91 cells, 91,000 draws from the system source: 90 degrees of freedom put
    // the 99.99th percentile near 150; a bias of a few per cent in any cell goes far beyond it.
    QList<int> counts(passwordAlphabet.size(), 0);
    // Rounded up to whole passwords: 91000 / 24 is 3791, plus one makes 3792 passwords and 91,008
    // draws, about 1,000 for each character.
    constexpr int passwords = 91000 / generatedPasswordLength + 1;
    int draws = 0;
    for (int i = 0; i < passwords; ++i) {
        for (const QChar character : generatePassword()) {
            // indexOf() gives -1 for a character outside the set, which is no valid cell; the
            // count relies on the membership that the test above checks.
            ++counts[passwordAlphabet.indexOf(character)];
            ++draws;
        }
    }
    // Taken from the draws really made, not from the round 91,000, so that the expected counts add
    // up to the same total as the observed ones.
    const double expected = double(draws) / counts.size();
    double chiSquare = 0;
    for (const int count : counts) {
        // A cell hit 1,100 times instead of about 1,000 adds roughly 100 × 100 / 1,000 = 10, an
        // exact hit adds nothing. An even source gives a sum around 90.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    // The limit is a matter of chance: even a perfectly even generator goes over it about once in
    // ten thousand runs.
    EXPECT_LT(chiSquare, 150.0);
}

TEST(PasswordGenerator, WordsThatWouldFavourLowValuesAreDrawnAgain) {
    // 2^32 = 47197442 × 91 + 74: the top 74 words would make the first 74 characters likelier.
    QList<quint32> words = {0xFFFFFFFFu, 4294967222u, 91u * 5 + 3};
    // Each call uses up one word, so an empty list afterwards proves that both high words were
    // thrown away and the third was used. A further draw would find the list empty.
    const RandomWords source = [&words] { return words.takeFirst(); };
    // The first word is the highest possible and the second, 47197442 × 91, the lowest that must
    // be refused. The third is 91 × 5 + 3, whose remainder is 3.
    EXPECT_EQ(uniformBelow(91, source), 3u);
    EXPECT_TRUE(words.isEmpty());
    // One below the refused range is the highest word still accepted: 4294967221 = 47197441 × 91 +
    // 90, so it gives 90, the largest result possible.
    QList<quint32> fine = {4294967221u};
    EXPECT_EQ(uniformBelow(91, [&fine] { return fine.takeFirst(); }), 90u);
}

TEST(NameParts, SurnameFirstNamePatronymic) {
    // The parts are taken by position, in the order surname, first name, patronymic. With two
    // words the patronymic stays empty, and an empty name gives three empty parts.
    EXPECT_EQ(splitFullName(QStringLiteral("Петрова Анна Сергеевна")),
              (NameParts{QStringLiteral("Петрова"), QStringLiteral("Анна"),
                         QStringLiteral("Сергеевна")}));
    EXPECT_EQ(splitFullName(QStringLiteral("Петрова Анна")),
              (NameParts{QStringLiteral("Петрова"), QStringLiteral("Анна"), QString()}));
    EXPECT_EQ(splitFullName(QString()), NameParts{});
    // Initials come from the first two words, surname first; a single word gives a single letter.
    EXPECT_EQ(initialsOf(QStringLiteral("Иванов Пётр")), QStringLiteral("ИП"));
    EXPECT_EQ(initialsOf(QStringLiteral("Иванов")), QStringLiteral("И"));
    // The emoji takes two UTF-16 units. Taking just the first QChar of the word would cut it in
    // half and leave an unreadable character.
    EXPECT_EQ(initialsOf(QStringLiteral("😀мир Ёж")), QStringLiteral("😀Ё"));
}

// A role is read once from its code: only the exact codes give rights, and anything else reads
// as an employee, titled and sent back as one.
TEST(Roles, LabelsAndWhatIsSent) {
    // The match is exact and case counts: "admin" gives no administrator's rights.
    const struct {
        const char* code;
        const char* title;
        const char* sent;
    } cases[] = {
        {"ADMIN", "Администратор", "ADMIN"},   {"MANAGER", "Руководитель", "MANAGER"},
        {"EMPLOYEE", "Сотрудник", "EMPLOYEE"}, {"admin", "Сотрудник", "EMPLOYEE"},
        {"ROOT", "Сотрудник", "EMPLOYEE"},     {"", "Сотрудник", "EMPLOYEE"},
    };
    for (const auto& c : cases) {
        // Going to a role and back need not return the same code: "ROOT" comes in and "EMPLOYEE"
        // goes out, so an unknown code is never passed on.
        const Role role = roleOf(QString::fromLatin1(c.code));
        EXPECT_EQ(roleTitle(role), QString::fromUtf8(c.title)) << c.code;
        EXPECT_EQ(roleCode(role), QString::fromLatin1(c.sent)) << c.code;
    }
    // Joined into one text, so that the codes, their labels and the order in which they are
    // offered are compared at once.
    QStringList offered;
    for (const Choice& choice : roleChoices()) {
        offered.append(choice.code + u'=' + choice.label);
    }
    EXPECT_EQ(offered.join(u' '), QStringLiteral("ADMIN=Администратор MANAGER=Руководитель "
                                                 "EMPLOYEE=Сотрудник"));
}

// Builds an employee of department d1 whose head is the given account; an empty id stands for a
// department without a head.
Employee inDepartment(const QString& leadId) {
    Employee employee;
    employee.id = QStringLiteral("p1");
    employee.department =
        EmployeeDepartment{QStringLiteral("d1"), QStringLiteral("Продажи"), leadId};
    return employee;
}

TEST(EditRights, AdminsEditAllAndManagersTheDepartmentTheyHead) {
    // A default employee has no department at all, which is a different case from a department
    // without a head.
    const Employee withoutDepartment;
    // Being named as head is not enough: u7 may edit as a manager, but the same u7 with the
    // employee role may not. An administrator's right does not look at the department.
    const struct {
        Viewer viewer;
        Employee employee;
        bool edit;
    } cases[] = {
        {{Role::Admin, QStringLiteral("u1")}, withoutDepartment, true},
        {{Role::Manager, QStringLiteral("u7")}, inDepartment(QStringLiteral("u7")), true},
        {{Role::Manager, QStringLiteral("u7")}, inDepartment(QStringLiteral("u8")), false},
        {{Role::Manager, QStringLiteral("u7")}, withoutDepartment, false},
        // A department without head is headed by nobody, not by a viewer without id.
        {{Role::Manager, QString()}, inDepartment(QString()), false},
        {{Role::Employee, QStringLiteral("u7")}, inDepartment(QStringLiteral("u7")), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mayEditEmployee(c.viewer, c.employee), c.edit)
            << roleCode(c.viewer.role).toStdString() << " " << c.viewer.id.toStdString();
    }
    // The empty code stands for a missing or unknown role, which reads as an employee and so gets
    // none of these rights.
    for (const char* role : {"MANAGER", "EMPLOYEE", ""}) {
        // The id u7 is the one that heads a department in the table above; heading one gives a
        // manager none of the three rights below.
        const Viewer viewer{roleOf(QString::fromLatin1(role)), QStringLiteral("u7")};
        EXPECT_FALSE(mayCreateEmployee(viewer));
        EXPECT_FALSE(mayDeleteEmployee(viewer));
        EXPECT_FALSE(maySetPassword(viewer));
    }
    const Viewer admin{Role::Admin, QStringLiteral("u1")};
    // Creating, deleting and setting passwords belong to the administrator alone, unlike editing,
    // which a head shares.
    EXPECT_TRUE(mayCreateEmployee(admin) && mayDeleteEmployee(admin) && maySetPassword(admin));
}

TEST(EmployeeSearch, TextIsTrimmedLowerCasedAndLookedForInFourFields) {
    Employee ivan;
    ivan.id = QStringLiteral("1");
    ivan.fullName = QStringLiteral("Иванов Иван");
    ivan.position = QStringLiteral("Инженер");
    ivan.email = QStringLiteral("Ivanov@Veltan.ru");
    ivan.phone = QStringLiteral("+7 (999) 123 45 67");
    // Only Ivan gets a department; Anna is left without one, so a department filter has to drop
    // her even when the text matches.
    ivan.department = EmployeeDepartment{QStringLiteral("d1"), QStringLiteral("Продажи"), {}};
    Employee anna;
    anna.id = QStringLiteral("2");
    anna.fullName = QStringLiteral("Петрова Анна");
    anna.position = QStringLiteral("Бухгалтер");
    anna.email = QStringLiteral("anna@veltan.ru");
    EmployeeSearch search;
    search.setEmployees({ivan, anna});

    // The expected rows are indexes into the list given to setEmployees(), in its order: 0 is
    // Ivan, 1 is Anna. Text and department must both match, and an empty one filters nothing.
    const struct {
        QString text;
        QString department;
        QList<qsizetype> rows;
    } cases[] = {
        {QString(), QString(), {0, 1}},
        {QStringLiteral("  ИВАН  "), QString(), {0}},
        {QStringLiteral("бухгалтер"), QString(), {1}},
        {QStringLiteral("ivanov@veltan"), QString(), {0}},
        {QStringLiteral("999"), QString(), {0}},
        {QStringLiteral("(999) 123"), QString(), {0}},
        {QStringLiteral("9991234567"), QString(), {}},
        {QStringLiteral("veltan.ru"), QString(), {0, 1}},
        {QString(), QStringLiteral("d1"), {0}},
        {QStringLiteral("анна"), QStringLiteral("d1"), {}},
        {QString(), QStringLiteral("d2"), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(search.matching(c.text, c.department), c.rows)
            << c.text.toStdString() << " / " << c.department.toStdString();
    }
}

TEST(EmployeeRequests, OptionalFieldsOnlyWhenGiven) {
    EmployeeFormValues values;
    values.name = QStringLiteral("Анна");
    values.surname = QStringLiteral("Петрова");
    values.email = QStringLiteral("anna@veltan.ru");
    values.position = QStringLiteral("Бухгалтер");
    values.role = QStringLiteral("SUPERUSER");
    values.password = QStringLiteral("secret-123");
    // Whole objects are compared, so an extra key fails the test as well. Patronymic, phone,
    // address and department were not given and must be absent, not sent as empty texts. The
    // unknown role SUPERUSER goes out as EMPLOYEE.
    EXPECT_EQ(createEmployeeBody(values), QJsonObject({{"name", "Анна"},
                                                       {"surname", "Петрова"},
                                                       {"email", "anna@veltan.ru"},
                                                       {"position", "Бухгалтер"},
                                                       {"role", "EMPLOYEE"},
                                                       {"password", "secret-123"}}));
    // A known role has to pass through unchanged, in contrast to the one above.
    values.role = QStringLiteral("MANAGER");
    values.patronymic = QStringLiteral("Сергеевна");
    values.phone = QStringLiteral("+7 (916) 123 45 67");
    values.address = QStringLiteral("Москва");
    values.departmentId = QStringLiteral("d1");
    // The password is still set in the values, yet an update body must not carry it; passwords are
    // changed by a request of their own.
    EXPECT_EQ(updateEmployeeBody(values), QJsonObject({{"name", "Анна"},
                                                       {"surname", "Петрова"},
                                                       {"email", "anna@veltan.ru"},
                                                       {"position", "Бухгалтер"},
                                                       {"role", "MANAGER"},
                                                       {"patronymic", "Сергеевна"},
                                                       {"phone", "+7 (916) 123 45 67"},
                                                       {"address", "Москва"},
                                                       {"departmentId", "d1"}}));
}

// Text that is not a JSON object gives an empty object here, without an error, so a typing slip in
// a test's JSON shows up as empty fields.
QJsonValue parsed(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

TEST(EmployeeRecord, ReadsTheRecordAndTheCreatedAccount) {
    // Ids may come as numbers and are kept as text: 12 becomes "12" and the department's 3 becomes
    // "3". The phone is null and reads as empty, just like a missing one.
    const Employee listed = employeeFromJson(parsed(
        R"({"id":12,"fullName":"Петрова Анна","position":"Бухгалтер","phone":null,
            "createdAt":"2025-03-05T06:05:00Z",
            "user":{"id":"u5","role":"MANAGER","email":"anna@veltan.ru",
                    "department":{"id":3,"name":"Продажи","leadId":"u5"}}})"));
    Employee expected;
    expected.id = QStringLiteral("12");
    expected.fullName = QStringLiteral("Петрова Анна");
    expected.position = QStringLiteral("Бухгалтер");
    expected.createdAt = QStringLiteral("2025-03-05T06:05:00Z");
    // The id inside "user" is the account's and goes to userId; the outer one stays the record's
    // own id.
    expected.userId = QStringLiteral("u5");
    expected.role = QStringLiteral("MANAGER");
    expected.email = QStringLiteral("anna@veltan.ru");
    expected.department =
        EmployeeDepartment{QStringLiteral("3"), QStringLiteral("Продажи"), QStringLiteral("u5")};
    EXPECT_EQ(listed, expected);

    // The answer to a creation is nested the other way round: the account is outside and the
    // employee record sits under "profile". Both shapes must give equal records, so that a created
    // employee can join the list without another fetch.
    const Employee created = employeeFromCreatedAccount(parsed(
        R"({"id":"u5","role":"MANAGER","email":"anna@veltan.ru",
            "department":{"id":3,"name":"Продажи","leadId":"u5"},
            "profile":{"id":12,"fullName":"Петрова Анна","position":"Бухгалтер",
                       "createdAt":"2025-03-05T06:05:00Z"}})"));
    EXPECT_EQ(created, expected);

    // Wrong types and missing parts read as empty, never as a crash.
    const Employee hostile = employeeFromJson(
        parsed(R"({"id":[1],"fullName":5,"user":"x","phone":{"a":1},"address":true})"));
    // Numbers are accepted as ids only: a fullName of 5 reads as empty. A "user" that is a text
    // leaves the account fields and the department unset.
    EXPECT_EQ(hostile, Employee{});
    // Anything but an array gives an empty list.
    EXPECT_TRUE(employeesFromJson(QJsonValue(QStringLiteral("nope"))).isEmpty());
    // Of the four entries only the object counts; the number, the text and the null are skipped
    // and leave no empty records behind.
    EXPECT_EQ(
        employeesFromJson(QJsonDocument::fromJson(R"([1,"a",{"id":"7"},null])").array()).size(), 1);
}

} // namespace
