/*
 * Drives the notification list with a hand-moved clock, so lifetimes are checked to the
 * millisecond without waiting. Messages are added, time is advanced, and the remaining ids are
 * read back through the model's roles. In each test the clock is declared before the model that
 * gets its address, so it is destroyed after it.
 */
#include "DisplayCut.h"
#include "ManualScheduler.h"
#include "Notifications.h"

#include <gtest/gtest.h>

using namespace veltan::ui;

namespace {

QList<int> shownIds(const Notifications& model) {
    QList<int> ids;
    for (int row = 0; row < model.rowCount(); ++row) {
        ids.append(model.data(model.index(row), Notifications::IdRole).toInt());
    }
    return ids;
}

TEST(Notifications, FourthPushesTheOldestOutAndEachLeavesAfterItsOwnLifetime) {
    ManualScheduler clock;
    Notifications model(&clock);
    for (int i = 0; i < 4; ++i) {
        model.success(QStringLiteral("n%1").arg(i + 1));
        // No step follows the last message, so the four arrive at 0, 200, 400 and 600 ms.
        if (i < 3) {
            clock.advance(200);
        }
    }
    // Ids start at 1, newest first, at most three.
    EXPECT_EQ(shownIds(model), (QList<int>{4, 3, 2}));

    clock.advance(3200 - 600 - 1); // the clock is at 600 ms; #2 came at 200 ms
    EXPECT_EQ(shownIds(model), (QList<int>{4, 3, 2}));
    clock.advance(1);
    EXPECT_EQ(shownIds(model), (QList<int>{4, 3}));
    clock.advance(200);
    EXPECT_EQ(shownIds(model), (QList<int>{4}));
    clock.advance(200);
    EXPECT_TRUE(shownIds(model).isEmpty());
}

TEST(Notifications, IdsKeepCountingAfterTheListEmpties) {
    ManualScheduler clock;
    Notifications model(&clock);
    model.error(QStringLiteral("a"));
    clock.advance(Notifications::lifetimeMs);
    model.error(QStringLiteral("b"));
    // The first message has expired, yet its id is not given out again.
    EXPECT_EQ(shownIds(model), (QList<int>{2}));
}

TEST(Notifications, ClickActionRunsOnlyWhileShownAndOnlyWhenGiven) {
    ManualScheduler clock;
    Notifications model(&clock);
    int clicks = 0;
    model.notify(QStringLiteral("success"), QStringLiteral("with action"), [&clicks] { ++clicks; });
    model.notify(QStringLiteral("success"), QStringLiteral("without"), std::function<void()>());
    // The newest message is row 0, so the one with the action has moved to row 1.
    EXPECT_TRUE(model.data(model.index(1), Notifications::HasActionRole).toBool());
    EXPECT_FALSE(model.data(model.index(0), Notifications::HasActionRole).toBool());
    // activate() takes an id, not a row: 1 is the message with the action, 2 the one without.
    model.activate(1);
    model.activate(2);
    EXPECT_EQ(clicks, 1);
    clock.advance(Notifications::lifetimeMs);
    model.activate(1);
    EXPECT_EQ(clicks, 1);
}

TEST(Notifications, ShowOnlyTheStartOfAHugeMessage) {
    ManualScheduler clock;
    Notifications model(&clock);
    model.error(QString(5'000'000, u'W'));
    // Each W is one UTF-16 unit, so the cut falls exactly on the limit.
    EXPECT_EQ(model.data(model.index(0), Notifications::MessageRole).toString().size(),
              wrappedChars);
}

} // namespace
