#include "PageGuard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

class PageGuardTest : public ::testing::Test {
protected:
    QStringList hints;
    PageGuard guard{[this](const QString& hint) { hints.append(hint); }};
    QWindow window;

    void SetUp() override { qApp->installEventFilter(&guard); }
    void TearDown() override { qApp->removeEventFilter(&guard); }

    bool guardAte(QEvent& event) { return guard.eventFilter(&window, &event); }
};

TEST_F(PageGuardTest, RightClickShowsTheShortcutHintEveryTime) {
    for (int i = 0; i < 2; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        EXPECT_TRUE(guardAte(press));
    }
    EXPECT_EQ(hints, QStringList(2, QStringLiteral(
                                        "Используйте сочетания клавиш для вставки и копирования")));
}

TEST_F(PageGuardTest, LeftClickPassesWithoutHint) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(guardAte(press));
    EXPECT_TRUE(hints.isEmpty());
}

TEST_F(PageGuardTest, SwallowsCtrlFOnly) {
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QStringLiteral("f"));
    QKeyEvent ctrlShiftF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier,
                         QStringLiteral("F"));
    QKeyEvent plainF(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QKeyEvent ctrlC(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, QStringLiteral("c"));
    EXPECT_TRUE(guardAte(ctrlF));
    EXPECT_FALSE(guardAte(ctrlShiftF));
    EXPECT_FALSE(guardAte(plainF));
    EXPECT_FALSE(guardAte(ctrlC));
    EXPECT_TRUE(hints.isEmpty());
}

} // namespace
