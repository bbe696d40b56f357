/*
 * Checks, with one signal spy per field, that a session announces a field exactly when its value
 * changes, through login, single setters and logout.
 */
#include "Session.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace veltan::session;

namespace {

TEST(Session, EachFieldTellsOnlyWhenItChanges) {
    Session session(nullptr);
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (auto changed : {&Session::idChanged, &Session::profileIdChanged, &Session::emailChanged,
                         &Session::roleChanged, &Session::fullNameChanged,
                         &Session::accessTokenChanged, &Session::refreshTokenChanged}) {
        spies.push_back(std::make_unique<QSignalSpy>(&session, changed));
    }
    // Counts add up over the whole test, in the order of the signals above: id, profile id, email,
    // role, full name, access token, refresh token.
    const auto counts = [&] {
        QList<int> result;
        for (const auto& spy : spies) {
            result.append(int(spy->count()));
        }
        return result;
    };

    session.login({QStringLiteral("7"),
                   {},
                   QStringLiteral("a@veltan.ru"),
                   QStringLiteral("ADMIN"),
                   {},
                   QStringLiteral("A1"),
                   QStringLiteral("R1")});
    EXPECT_EQ(counts(), (QList<int>{1, 0, 1, 1, 0, 1, 1}));
    session.setAccessToken(QStringLiteral("A2"));
    // The refresh token is already "R1", so its count stays at 1 while the access token's goes to
    // 2.
    session.setRefreshToken(QStringLiteral("R1"));
    EXPECT_EQ(counts(), (QList<int>{1, 0, 1, 1, 0, 2, 1}));
    EXPECT_EQ(session.accessToken(), QStringLiteral("A2"));
    session.logout();
    EXPECT_EQ(counts(), (QList<int>{2, 0, 2, 2, 0, 3, 2}));
    EXPECT_EQ(session.values(), SessionValues{});
}

} // namespace
