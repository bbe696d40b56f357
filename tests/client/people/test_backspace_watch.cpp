// The phone field tells a Backspace from every other change: keys go through a real text input
// in a window, and each edit goes to the employee form, which masks it.
#include "BackspaceWatch.h"
#include "EmployeeForm.h"
#include "QtPrinters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace veltan::people;

namespace {

// Runs a real TextInput whose edits pass through the form and come back masked, so the tests see
// the text as a user would.
class PhoneField : public testing::Test {
protected:
    void SetUp() override {
        engine.rootContext()->setContextProperty(QStringLiteral("form"), &form);
        engine.rootContext()->setContextProperty(QStringLiteral("watch"), &watch);
        QQmlComponent component(&engine);
        // textEdited fires for the user's edits but not for assignments from code, so writing the
        // masked text back inside the handler does not call it again.
        component.setData(R"(import QtQuick
TextInput {
    width: 300; height: 30
    onTextEdited: { form.editPhone(text, watch.backspace); text = form.phone }
})",
                          QUrl());
        input.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(input) << component.errorString().toStdString();
        input->setParentItem(window.contentItem());
        watch.setTarget(input.get());
        window.resize(320, 40);
        window.show();
        // Key events go to the window, which passes them to the item with active focus. The window
        // therefore has to be exposed and the input focused before a test presses anything.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        input->forceActiveFocus();
    }

    void type(const char* keys) {
        for (const char* key = keys; *key; ++key) {
            QTest::keyClick(&window, *key);
        }
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&window, key, modifiers);
    }
    QString shown() const { return input->property("text").toString(); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // input goes before its window and engine, and the form and the watch outlive the QML that
    // refers to them.
    EmployeeForm form{nullptr};
    BackspaceWatch watch;
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> input;
};

TEST_F(PhoneField, TypingIsMaskedAndBackspaceKeepsTheText) {
    type("8");
    EXPECT_EQ(shown(), QStringLiteral("+7"));
    type("9161234567");
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 45 67"));
    type("9");
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 45 67")) << "a twelfth digit is dropped";

    // Two presses remove "7" and "6". The next three remove a space, "5" and "4", because the text
    // after a Backspace is taken as it stands. Masking it again would put the separator straight
    // back and the user could not delete past it.
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 45 "));
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 ")) << "separators go one by one";
    type("4");
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 4"));
}

TEST_F(PhoneField, CtrlBackspaceAndDeleteAreFormattedLikeTyping) {
    type("8916");
    ASSERT_EQ(shown(), QStringLiteral("+7 (916) "));
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916)")) << "Backspace leaves it unformatted";
    press(Qt::Key_Backspace);
    press(Qt::Key_Backspace);
    EXPECT_EQ(shown(), QStringLiteral("+7 (91"));

    // Removes a whole word, so the rest is masked like typed text and no bracket is left open: "+7
    // (91" ends as "+7".
    press(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("+7")) << "a deleted word is formatted again";

    type("916");
    ASSERT_EQ(shown(), QStringLiteral("+7 (916) "));
    press(Qt::Key_Home);
    // Deletes the leading plus sign, and since this is not a Backspace the mask restores it at
    // once.
    press(Qt::Key_Delete);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) ")) << "Delete is no Backspace";
}

TEST_F(PhoneField, APastedNumberIsFormattedWhole) {
    QGuiApplication::clipboard()->setText(QStringLiteral("+7 916 123-45-67"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 45 67"));
    press(Qt::Key_A, Qt::ControlModifier);
    // A number starting with 8 gives the same result as one starting with +7, as the mask replaces
    // the leading 8.
    QGuiApplication::clipboard()->setText(QStringLiteral("89161234567"));
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(shown(), QStringLiteral("+7 (916) 123 45 67"));
}

} // namespace
