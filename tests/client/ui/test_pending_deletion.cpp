/*
 * Takes a deletion through ask, start, and finish or cancel, with a callback counting its state
 * changes. A refused call must leave both the state and the count alone.
 */
#include "PendingDeletion.h"

#include <gtest/gtest.h>

using namespace veltan::ui;

// Once its request runs, a deletion is no longer the dialog's to change: it waits for the answer.
TEST(PendingDeletion, WhileItRunsNeitherCancelNorAnotherAskChangesIt) {
    int changes = 0;
    PendingDeletion deletion([&] { ++changes; });
    EXPECT_FALSE(deletion.start()) << "nothing asked";
    EXPECT_FALSE(deletion.ask(QString())) << "no record";
    ASSERT_TRUE(deletion.ask(QStringLiteral("7")));
    EXPECT_TRUE(deletion.asked());
    // start() hands out the id to delete, and only once for each accepted ask.
    EXPECT_EQ(deletion.start(), QStringLiteral("7"));
    EXPECT_TRUE(deletion.deleting());
    EXPECT_FALSE(deletion.start()) << "a second confirm sends nothing";
    EXPECT_FALSE(deletion.cancel());
    EXPECT_FALSE(deletion.ask(QStringLiteral("8")));
    EXPECT_EQ(deletion.id(), QStringLiteral("7"));
    // The accepted ask and the first start count; the five refused calls do not.
    EXPECT_EQ(changes, 2);

    deletion.finish();
    EXPECT_FALSE(deletion.asked());
    EXPECT_FALSE(deletion.deleting());
    EXPECT_EQ(changes, 3);
}

TEST(PendingDeletion, ADialogThatDoesNotWaitGoesAtOnceAndCancelForgetsTheRecord) {
    int changes = 0;
    PendingDeletion deletion([&] { ++changes; });
    deletion.ask(QStringLiteral("a"));
    // With false there is no deleting phase, so no finish() is needed before the next ask.
    EXPECT_EQ(deletion.start(false), QStringLiteral("a"));
    EXPECT_FALSE(deletion.asked());
    EXPECT_FALSE(deletion.deleting());

    deletion.ask(QStringLiteral("b"));
    EXPECT_TRUE(deletion.cancel());
    EXPECT_FALSE(deletion.start());
    // Two asks, one start and one cancel; the start after the cancel finds no record and adds
    // nothing.
    EXPECT_EQ(changes, 4);
}
