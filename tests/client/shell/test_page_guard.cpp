/*
 * Feeds hand-built mouse, key and context menu events to PageGuard and checks which ones it eats
 * and when it asks for the shortcut hint. The fixture collects the hint texts through the guard's
 * callback, while the result of eventFilter tells the fate of an event: true stops it, false lets
 * it travel on. Right clicks are tried on a plain window and on a Quick scene of overlapping
 * items, where the order of events matters because a release follows the fate of its press.
 */
#include "PageGuard.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWindow>
#include <gtest/gtest.h>

using namespace veltan::shell;

namespace {

class PageGuardTest : public ::testing::Test {
protected:
    QStringList hints;
    // Declared after hints, so the list its callback appends to is built before the guard and
    // destroyed after it.
    PageGuard guard{[this](const QString& hint) { hints.append(hint); }};
    QWindow window;

    void SetUp() override { qApp->installEventFilter(&guard); }
    void TearDown() override { qApp->removeEventFilter(&guard); }

    // Calls the filter directly, without sending the event, so the result is the guard's own
    // verdict and no window handler can change it.
    bool guardAte(QEvent& event) { return guard.eventFilter(&window, &event); }
};

TEST_F(PageGuardTest, RightClickShowsTheShortcutHintEveryTime) {
    // Two presses must give two hints; a guard that showed its hint once per session would fail
    // here.
    for (int i = 0; i < 2; ++i) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        EXPECT_TRUE(guardAte(press));
    }
    EXPECT_EQ(hints, QStringList(2, QStringLiteral(
                                        "Используйте сочетания клавиш для вставки и копирования")));
}

// A right click on an item with a menu of its own reaches the item, press and release alike,
// through what lies over it without taking the button (a bar, a ring); anywhere else, or where
// another item over it takes the right button, it is eaten and the hint shows.
TEST_F(PageGuardTest, RightClickGoesThroughToAnItemWithItsOwnMenu) {
    QQuickWindow quick;
    quick.resize(400, 300);
    auto* plain = new QQuickItem(quick.contentItem());
    plain->setSize({200, 300});
    auto* owner = new QQuickItem(quick.contentItem());
    owner->setPosition({200, 0});
    owner->setSize({200, 300});
    owner->setProperty(PageGuard::ownMenuProperty, true);
    owner->setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    auto* inside = new QQuickItem(owner);
    inside->setPosition({10, 10});
    inside->setSize({50, 50});
    auto* over = new QQuickItem(quick.contentItem()); // drawn over the owner, takes no button
    over->setPosition({200, 0});
    over->setSize({200, 300});
    auto* taker = new QQuickItem(quick.contentItem()); // over it too, and takes the button
    taker->setPosition({350, 250});
    taker->setSize({50, 50});
    taker->setAcceptedMouseButtons(Qt::RightButton);
    // The sixth argument is the set of buttons held after the event, so a press lists the right
    // button and a release lists none.
    const auto right = [&](QEvent::Type type, QPointF at) {
        QMouseEvent event(type, at, at, Qt::RightButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::RightButton,
                          Qt::NoModifier);
        return guard.eventFilter(&quick, &event);
    };
    // The first point hits the owner itself, the second its child: (220, 20) is (20, 20) inside
    // the owner, and the child covers 10 to 60 on both axes. Both lie under the item that takes no
    // button and outside the taker, which starts at (350, 250).
    for (const QPointF at : {QPointF(300, 200), QPointF(220, 20)}) {
        EXPECT_FALSE(right(QEvent::MouseButtonPress, at));
        EXPECT_FALSE(right(QEvent::MouseButtonRelease, at));
    }
    EXPECT_TRUE(hints.isEmpty());
    EXPECT_TRUE(right(QEvent::MouseButtonPress, {50, 50}));
    // This point is over the owner, where a release passed earlier; what differs is the press
    // before it, at (50, 50) on the plain item.
    EXPECT_TRUE(right(QEvent::MouseButtonRelease, {250, 50})) << "its press was eaten";
    EXPECT_TRUE(right(QEvent::MouseButtonPress, {370, 270}));
    // The two eaten presses account for both hints, so the eaten release added none.
    EXPECT_EQ(hints.size(), 2);
    owner->setVisible(false);
    // The same point passed while the owner was visible; a hidden item no longer exempts it.
    EXPECT_TRUE(right(QEvent::MouseButtonPress, {300, 200}));
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(300, 200));
    EXPECT_TRUE(guard.eventFilter(&quick, &menu));
}

TEST_F(PageGuardTest, LeftClickPassesWithoutHint) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(guardAte(press));
    EXPECT_TRUE(hints.isEmpty());
}

TEST_F(PageGuardTest, SwallowsCtrlFOnly) {
    QKeyEvent ctrlF(QEvent::KeyPress, Qt::Key_F, Qt::ControlModifier, QStringLiteral("f"));
    // Shift beside Ctrl makes it another shortcut, so the modifiers have to match exactly and not
    // merely include Ctrl.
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
