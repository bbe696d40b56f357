// Answers of GET /employees are read straight from their bytes into the directory's records: what
// that gives is what reading their JSON tree gives, hostile entries included, and big ones read
// on a worker thread land the same; a list read from an answer that is no longer the latest
// (another account signed in, the user changed the list) never lands.
#include "AccessHarness.h"
#include "EmployeeDirectory.h"
#include "EmployeeListReader.h"
#include "PersistedKeys.h"
#include "PortalJson.h"
#include "QueryCache.h"
#include "ScreenQuery.h"
#include "Session.h"
#include "Waiting.h"

#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::org;
using namespace veltan::people;

namespace {

struct Answer {
    const char* name;
    QByteArray body;
};

const QByteArray usual =
    R"([{"id":"e1","fullName":"Кузнецова Мария","position":"Специалист","phone":"+7 (999) 1",)"
    R"("user":{"id":"u1","role":"EMPLOYEE","email":"m@veltan.ru",)"
    R"("department":{"id":"d1","name":"Продажи","leadId":"u9"}}},)"
    R"({"id":"e2","fullName":"Петров Пётр","user":{"id":"u2","department":null}}])";

class DirectoryReading : public testing::TestWithParam<Answer> {
protected:
    DirectoryReading() {
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        harness.pretendSignedIn(QStringLiteral("ADMIN"));
    }

    // The list the directory holds once the answer `body` has been read, on the worker or not.
    QList<Employee> read(const QByteArray& body, bool offThread) {
        harness.network().respond = [body](const TestNetwork::Sent&) {
            return TestNetwork::json(200, body);
        };
        EmployeeDirectory directory(EmployeeDirectory::Frame{&harness.access().queries()});
        directory.setOffThreadBytes(offThread ? 0 : std::numeric_limits<qsizetype>::max());
        EXPECT_TRUE(waitUntil([&] { return !directory.query().loading(); }));
        // The worker's list lands a moment after the answer.
        settleWorkers();
        return directory.employees();
    }

    AccessHarness harness{AccessHarness::Clock::Real};
};

TEST_P(DirectoryReading, OnTheWorkerGivesWhatReadingAtOnceGives) {
    const QList<Employee> atOnce = read(GetParam().body, false);
    EXPECT_EQ(read(GetParam().body, true), atOnce);
}

const auto answers = testing::Values(
    Answer{"Usual", usual}, Answer{"Empty", "[]"},
    Answer{"EntriesThatAreNoObjects", R"([1,"e",null,[],{"id":"e3"}])"},
    Answer{"MistypedFields", R"([{"id":7,"fullName":["x"],"user":{"id":{},"department":"d"}}])"},
    Answer{"NumbersAsIds",
           R"([{"id":12345678901234567890,"user":{"id":-3,"department":{"id":2.0,"leadId":1e3}}},)"
           R"({"id":0.5,"user":{"id":9007199254740993}}])"},
    Answer{"KeysGivenTwice",
           R"([{"id":"a","id":"b","fullName":"x","fullName":1,"user":{"id":"u1","role":"ADMIN"},)"
           R"("user":"none"},{"user":{"department":{"id":"d1"},"department":null}}])"},
    Answer{"ValuesOfNoInterestNested",
           R"([{"extra":{"user":{"id":"x"},"a":[[{"id":"y"}]]},"id":"e1","tags":["id"],)"
           R"("user":{"more":{"department":{}},"id":"u1"}}])"},
    Answer{"Escapes", R"([{"id":"e\u00e9","fullName":"\"Q\"\n\ud83d\ude00 \u0416"}])"},
    Answer{"NoList", R"({"employees":[]})"}, Answer{"NoJson", "[{\"id\":"},
    Answer{"Scalar", "null"}, Answer{"TrailingBytes", "[] []"},
    Answer{"NulThenJunk", QByteArray("[{\"id\":1}]\0junk", 16)},
    Answer{"DeepInsideAnEntry", "[{\"x\":" + QByteArray(2000, '[') + QByteArray(2000, ']') + "}]"},
    Answer{"Markup", R"([{"id":"e1","fullName":"<b>Иван</b><img src=x>"}])"});

const auto answerName = [](const testing::TestParamInfo<Answer>& info) {
    return std::string(info.param.name);
};

INSTANTIATE_TEST_SUITE_P(Answers, DirectoryReading, answers, answerName);

class ListBytes : public testing::TestWithParam<Answer> {};

TEST_P(ListBytes, GiveWhatTheirJsonTreeGives) {
    const QByteArray& body = GetParam().body;
    const QJsonValue tree = jsonOfBody(body);
    const std::optional<QList<Employee>> read = readEmployeeList(body);
    ASSERT_EQ(read.has_value(), tree.isArray());
    if (read) {
        EXPECT_EQ(*read, employeesFromJson(tree));
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ListBytes, answers, answerName);

TEST(ListBytes, RepeatedTextsAreHeldOnce) {
    const std::optional<QList<Employee>> read =
        readEmployeeList(usual.left(usual.size() - 1) + "," + usual.mid(1));
    ASSERT_TRUE(read && read->size() == 4);
    EXPECT_EQ(read->at(0).department->name.constData(), read->at(2).department->name.constData());
    EXPECT_EQ(read->at(0).role.constData(), read->at(2).role.constData());
}

// The answer is read on the worker; `meanwhile` runs the moment it comes, while the worker reads.
class DirectoryWorker : public DirectoryReading {
protected:
    DirectoryWorker() {
        harness.network().respond = [](const TestNetwork::Sent&) {
            return TestNetwork::json(200, usual);
        };
    }

    void openWhile(const std::function<void()>& meanwhile) {
        directory = std::make_unique<EmployeeDirectory>(
            EmployeeDirectory::Frame{&harness.access().queries()});
        directory->setOffThreadBytes(0);
        ScreenQuery& query = directory->query();
        QObject::connect(&query, &ScreenQuery::dataChanged, &query, [&query, meanwhile] {
            if (query.hasData()) {
                meanwhile();
            }
        });
        EXPECT_TRUE(waitUntil([&] { return !query.loading(); }));
        settleWorkers();
    }

    std::unique_ptr<EmployeeDirectory> directory;
};

TEST_F(DirectoryWorker, AListReadForAnEndedSessionNeverLands) {
    openWhile([&] { harness.access().session().logout(); });
    EXPECT_FALSE(harness.access().session().signedIn());
    EXPECT_TRUE(directory->employees().isEmpty());
    EXPECT_EQ(directory->cards()->count(), 0);
}

TEST_F(DirectoryWorker, WhatTheUserChangedWhileAListIsReadStays) {
    Employee mine;
    mine.id = QStringLiteral("e5");
    mine.fullName = QStringLiteral("Созданный сейчас");
    openWhile([&] { directory->setEmployees({mine}); });
    EXPECT_EQ(directory->employees(), QList<Employee>{mine});
}

TEST_F(DirectoryWorker, OneReadingIsSharedAndAScreenOpenedAgainIsFilledAtOnce) {
    openWhile([] {});
    ASSERT_TRUE(waitUntil([&] { return directory->employees().size() == 2; }));

    // The answer is kept, and with it what was read of it: no second reading, no waiting.
    EmployeeDirectory second(EmployeeDirectory::Frame{&harness.access().queries()});
    ASSERT_EQ(second.employees().size(), 2) << "filled before the event loop ran";
    EXPECT_EQ(second.employees().constData(), directory->employees().constData()) << "one copy";
    EXPECT_EQ(second.cards()->count(), 2);
}

} // namespace
