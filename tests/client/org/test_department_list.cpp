/*
 * Follows the shared department list from the first screen that shows it, through local changes
 * and new answers, to the end of a session. A DepartmentListViewer stands for a screen: making one
 * has the list requested again, and when it is destroyed the list keeps what it holds. A large
 * answer is read on a worker thread, so there is a time between its arrival and its landing in
 * which other things can happen, and several tests act in just that gap. The last part compares
 * two ways of reading an answer.
 */
#include "AccessHarness.h"
#include "DepartmentList.h"
#include "DepartmentListViewer.h"
#include "PersistedKeys.h"
#include "PortalJson.h"
#include "Session.h"
#include "Waiting.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::org;

namespace {

// The name is taken as UTF-8 because it holds Cyrillic. Neither value is escaped, so neither may
// contain a quote or a backslash.
QByteArray departmentJson(const char* id, const char* name) {
    return QStringLiteral(R"({"id":"%1","name":"%2","leadId":null,"lead":null,"employees":[]})")
        .arg(QLatin1String(id), QString::fromUtf8(name))
        .toUtf8();
}

// Goes through the JSON reader, so a record made here is built just like one that comes in an
// answer.
Department department(const char* id, const char* name) {
    return departmentFromJson(QJsonDocument::fromJson(departmentJson(id, name)).object());
}

class DepartmentListTest : public testing::Test {
protected:
    DepartmentListTest() {
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        // Each request gets answer as it stands at that moment, whatever its path, so a test
        // changes what the portal says by assigning the member.
        harness.network().respond = [this](const TestNetwork::Sent&) {
            return TestNetwork::json(200, answer);
        };
    }

    DepartmentList& list() { return harness.frame().departments(); }
    // Counts from the start of the test, so the expected numbers are totals and not the requests
    // since the last check.
    int requests() { return int(harness.network().sentTo(QStringLiteral("/departments")).size()); }
    void settle() {
        waitUntil([this] {
            return harness.network().answeredCount() == harness.network().sent().size();
        });
        QCoreApplication::processEvents();
    }
    QStringList names() {
        QStringList shown;
        for (int row = 0; row < list().rowCount(); ++row) {
            shown << list().index(row).data(DepartmentList::NameRole).toString();
        }
        return shown;
    }

    AccessHarness harness;
    QByteArray answer = "[" + departmentJson("1", "Продажи") + "," + departmentJson("2", "Склад") +
                        "," + departmentJson("3", "Офис") + "]";
};

TEST_F(DepartmentListTest, NothingIsRequestedUntilAScreenShowsTheList) {
    settle();
    EXPECT_EQ(requests(), 0);
    EXPECT_EQ(list().count(), 0);
}

TEST_F(DepartmentListTest, EveryScreenThatStartsShowingRequestsTheListAgain) {
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    auto employeeForm = std::make_unique<DepartmentListViewer>(&list());
    settle();
    // The second viewer asks again although the first one's answer is already there.
    EXPECT_EQ(requests(), 2);
    EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис"}));

    employeeForm.reset();
    directory.reset();
    auto orgScreen = std::make_unique<DepartmentListViewer>(&list());
    // Checked before settle: with no viewer left the names were kept, and the new screen has them
    // before the third request is answered.
    EXPECT_EQ(names(), (QStringList{"Продажи", "Склад", "Офис"})) << "the kept answer at once";
    settle();
    EXPECT_EQ(requests(), 3);
}

TEST_F(DepartmentListTest, LocalChangesAreSeenByEveryScreenUntilTheListIsRequestedAgain) {
    auto orgScreen = std::make_unique<DepartmentListViewer>(&list());
    settle();
    // A replaced record moves to the end: 1, 2, 3 becomes 2, 3, 1. Removing 2 and adding 4 then
    // leaves 3, 1, 4, the order expected below.
    list().replace(department("1", "Продажи-2"));
    list().remove(QStringLiteral("2"));
    list().add(department("4", "Новый"));
    const QStringList local{"Офис", "Продажи-2", "Новый"};
    EXPECT_EQ(names(), local);

    // The org screen closes and the directory opens: the kept answer is no news.
    orgScreen.reset();
    // Set before the viewer is made, because making it sends the request. While the answer is
    // held, the local changes must still be what is shown.
    harness.network().holdAnswers = true;
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    QCoreApplication::processEvents();
    EXPECT_EQ(names(), local);
    EXPECT_EQ(list().nameOf(QStringLiteral("4")), QStringLiteral("Новый"));

    // The answer is changed before the held one is let go, so the new list is what arrives. It
    // takes the place of the whole old one: the locally added 4 is not in it and disappears.
    answer = "[" + departmentJson("1", "Продажи-2") + "," + departmentJson("5", "Портал") + "]";
    harness.network().releaseHeld();
    settle();
    EXPECT_EQ(names(), (QStringList{"Продажи-2", "Портал"}));
}

TEST_F(DepartmentListTest, TheListOfAnEndedSessionIsGoneAtOnce) {
    harness.pretendSignedIn(QStringLiteral("ADMIN"));
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    ASSERT_EQ(list().count(), 3);

    harness.access().session().logout();
    // No settle comes before this check, so the rows must be gone when logout returns, not after a
    // later answer.
    EXPECT_EQ(list().count(), 0);
}

TEST_F(DepartmentListTest, AnAnswerThatIsNoListShowsNoDepartments) {
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    ASSERT_EQ(list().count(), 3);
    // The new body is an object. A new viewer is needed to have it requested, and the three
    // departments from before must not stay on show.
    answer = R"({"departments":"no"})";
    directory.reset();
    directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    EXPECT_EQ(list().count(), 0);
}

// A company of thousands: the list is read on a worker thread, and lands as reading it at once
// would; a list read from an answer that is no longer the latest never lands.
class BigDepartmentList : public DepartmentListTest {
protected:
    BigDepartmentList() {
        QByteArray members;
        // More bytes than offThreadBytes, so the list is read on a worker.
        for (int n = 0; n < 8000; ++n) {
            // The comma goes before each entry but the first. The 8000 entries come to about
            // 414,000 bytes, as each Cyrillic letter takes two in UTF-8.
            members += QByteArray(n ? "," : "") + R"({"id":"u)" + QByteArray::number(n) +
                       R"(","fullName":"Сотрудник )" + QByteArray::number(n) + R"("})";
        }
        answer = R"([{"id":"1","name":"Продажи","employees":[)" + members + "]}," +
                 departmentJson("2", "Склад") + "]";
    }
};

TEST_F(BigDepartmentList, LandsAsReadingItAtOnceWould) {
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    // Waits for the rows themselves, since the network counts the request as answered before the
    // worker has necessarily finished reading.
    ASSERT_TRUE(waitUntil([&] { return list().count() == 2; }));
    EXPECT_EQ(list().departments(), departmentsFromJson(QJsonDocument::fromJson(answer).array()));
}

TEST_F(BigDepartmentList, WhatTheUserChangedWhileItIsReadStays) {
    // Loading ends when the answer has arrived, while the worker may still be reading it, so the
    // slot adds its department in that gap. The list being read is then older than the change and
    // must not overwrite it. The search for 9 keeps a repeated signal from adding it twice.
    QObject::connect(&list(), &DepartmentList::loadingChanged, &list(), [&] {
        if (!list().loading() && list().find(QStringLiteral("9")) == nullptr) {
            list().add(department("9", "Создан сейчас"));
        }
    });
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    // settle covers only the network. The worker has to finish as well, or a list that lands late
    // would go unnoticed by the check.
    settleWorkers();
    EXPECT_EQ(names(), QStringList{"Создан сейчас"});
}

TEST_F(BigDepartmentList, ReadForAnEndedSessionItNeverLands) {
    harness.pretendSignedIn(QStringLiteral("ADMIN"));
    // Ends the session in the same gap, after the answer has come and before its list has landed.
    QObject::connect(&list(), &DepartmentList::loadingChanged, &list(), [&] {
        if (!list().loading()) {
            harness.access().session().logout();
        }
    });
    auto directory = std::make_unique<DepartmentListViewer>(&list());
    settle();
    settleWorkers();
    EXPECT_EQ(list().count(), 0);
}

// The list read entry by entry from the answer's bytes is the list read from its whole tree.
struct DepartmentAnswer {
    // Becomes part of the test's name, for which gtest allows only letters, digits and
    // underscores, and no duplicates.
    const char* name;
    QByteArray body;
};

class DepartmentBytes : public testing::TestWithParam<DepartmentAnswer> {};

TEST_P(DepartmentBytes, GiveWhatTheirJsonTreeGives) {
    const QByteArray& body = GetParam().body;
    const QJsonValue tree = jsonOfBody(body);
    const std::optional<QList<Department>> read = readDepartmentList(body);
    // Both ways must first agree on whether there is a list at all: a body that is cut short or
    // holds an object gives none. Only then are the entries compared.
    ASSERT_EQ(read.has_value(), tree.isArray());
    if (read) {
        EXPECT_EQ(*read, departmentsFromJson(tree));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DepartmentBytes,
    testing::Values(
        DepartmentAnswer{
            "Usual", R"([{"id":"1","name":"Продажи","leadId":"u1","lead":{"id":"u1",)"
                     R"("email":"a@b.ru","profile":{"fullName":"Иванов","phone":"+7 1"}},)"
                     R"("employees":[{"id":"u2","phone":"+7 2","profile":{"position":"Инженер"}},)"
                     R"(7,{"id":3}]},{"id":2,"name":"Склад","leadId":null}])"},
        DepartmentAnswer{"NestedAndMistyped",
                         R"([[1,[2]],{"id":{"x":[{}]},"name":["n"],"employees":{"id":"u"},)"
                         R"("lead":"u1","extra":[[[{"a":null,"b":true,"c":-1.5e3}]]]}])"},
        DepartmentAnswer{"KeysGivenTwice",
                         R"([{"id":"1","id":"2","employees":[{"id":"u1"}],"employees":[]}])"},
        DepartmentAnswer{"BigNumbers",
                         R"([{"id":18446744073709551615,"leadId":-9223372036854775808}])"},
        DepartmentAnswer{"NoList", R"({"departments":[]})"}, DepartmentAnswer{"Scalar", "true"},
        DepartmentAnswer{"CutShort", R"([{"id":"1"},{"id":)"},
        DepartmentAnswer{"TooDeep", "[" + QByteArray(200000, '[') + QByteArray(200000, ']') + "]"}),
    [](const testing::TestParamInfo<DepartmentAnswer>& info) {
        return std::string(info.param.name);
    });

} // namespace
