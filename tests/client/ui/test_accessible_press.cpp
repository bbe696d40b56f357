// The accessible "Press" action (voice control, switch access, test tools) does what a click
// does on every kind of control the screens are built from, once, and nothing while disabled.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

// The modules are linked in as static QML plugins, and nothing in the C++ code refers to them, so
// without these lines the scene's import of Veltan.Ui could find no plugin at run time.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)

namespace {

// Each button adds its own power of ten, so one number tells which buttons were clicked and how
// often: 11011 is outline, gradient, small and icon once each, with a 0 in the hundreds for the
// disabled one. A button clicked twice would show a 2 in its place.
const char* scene = R"(
import QtQuick
import Veltan.Ui
Item {
    width: 600; height: 300
    property int clicks: 0
    property int toggles: 0
    Column {
        OutlineButton { objectName: "outline"; text: "Назад"; onClicked: clicks += 1 }
        GradientButton { objectName: "gradient"; text: "Войти"; onClicked: clicks += 10 }
        GradientButton { objectName: "disabled"; text: "Нет"; enabled: false; onClicked: clicks += 100 }
        SmallButton { objectName: "small"; text: "Изменить пароль"; onClicked: clicks += 1000 }
        IconButton { objectName: "icon"; iconName: "x"; Accessible.name: "Закрыть"; onClicked: clicks += 10000 }
        CheckBox { objectName: "box"; text: "Запомнить меня"; onToggled: toggles += 1 }
    }
}
)";

class AccessiblePress : public testing::Test {
protected:
    AccessiblePress() {
        // Where the modules' QML files are compiled in.
        view.engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(view.engine());
        component.setData(scene, QUrl(QStringLiteral("qrc:/press_scene.qml")));
        root = qobject_cast<QQuickItem*>(component.create());
        EXPECT_TRUE(root) << component.errorString().toStdString();
        // A created item belongs to no window until it gets a visual parent, so it is put under
        // the view's content item before the view is shown.
        if (root) {
            root->setParentItem(view.contentItem());
        }
        view.resize(600, 300);
        view.show();
    }
    // setParentItem() sets the visual parent and not the QObject owner, so the root is deleted
    // here. The body of the destructor runs before the members go, so the view and its engine
    // still exist at that point.
    ~AccessiblePress() override { delete root; }

    // Finds the control by objectName, checks that it offers the action by name, then runs it.
    // Needs a loaded root, which is why the tests assert that first. It returns false only when
    // there is no action interface; an action missing from the list is recorded as a failure, but
    // the call goes on.
    bool press(const char* name,
               const QString& action = QAccessibleActionInterface::pressAction()) {
        QQuickItem* item = root->findChild<QQuickItem*>(QLatin1String(name));
        EXPECT_TRUE(item) << name;
        QAccessibleInterface* accessible =
            item ? QAccessible::queryAccessibleInterface(item) : nullptr;
        EXPECT_TRUE(accessible && accessible->actionInterface()) << name;
        if (!accessible || !accessible->actionInterface()) {
            return false;
        }
        EXPECT_TRUE(accessible->actionInterface()->actionNames().contains(action)) << name;
        accessible->actionInterface()->doAction(action);
        // Lets events posted by the action arrive before the caller reads the counters.
        QCoreApplication::processEvents();
        return true;
    }
    int clicks() const { return root->property("clicks").toInt(); }

    QQuickView view;
    QQuickItem* root = nullptr;
};

// The disabled button must still offer the press action, or press() itself reports a failure; what
// shows that it did nothing is the sum staying at 11.
TEST_F(AccessiblePress, EachButtonKindIsClickedOnceAndADisabledOneNotAtAll) {
    ASSERT_TRUE(root);
    ASSERT_TRUE(press("outline"));
    EXPECT_EQ(clicks(), 1);
    ASSERT_TRUE(press("gradient"));
    EXPECT_EQ(clicks(), 11);
    ASSERT_TRUE(press("disabled"));
    EXPECT_EQ(clicks(), 11);
    ASSERT_TRUE(press("small"));
    EXPECT_EQ(clicks(), 1011);
    ASSERT_TRUE(press("icon"));
    EXPECT_EQ(clicks(), 11011);
}

// Both the state and the count of toggled signals are checked, so a box that changes silently, or
// signals twice for one action, fails.
TEST_F(AccessiblePress, TheCheckBoxTogglesByPressAndByToggle) {
    ASSERT_TRUE(root);
    QQuickItem* box = root->findChild<QQuickItem*>(QStringLiteral("box"));
    ASSERT_TRUE(press("box"));
    EXPECT_TRUE(box->property("checked").toBool());
    EXPECT_EQ(root->property("toggles").toInt(), 1);
    ASSERT_TRUE(press("box", QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(box->property("checked").toBool());
    EXPECT_EQ(root->property("toggles").toInt(), 2);
}

} // namespace
