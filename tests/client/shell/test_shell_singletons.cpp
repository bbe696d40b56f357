// QML must reach the very objects the frame created: a second copy made by the engine would
// leave C++ switching pages or opening links on an object no view listens to.
#include "LinkHandler.h"
#include "PageNavigator.h"
#include "ShellOperations.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <gtest/gtest.h>

using namespace veltan::shell;

// Pulls in the statically linked QML module, without which the import of Veltan.Shell below would
// find no plugin. The macro has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)

TEST(ShellSingletons, QmlSeesTheObjectsTheFrameCreated) {
    // Parent and owner of the three objects. It is declared before the engine, so the QML root and
    // the engine are destroyed first and never outlive what they point to.
    QObject frame;
    auto* shell = new ShellOperations([](const QUrl&) { return true; }, QDir::tempPath(), &frame);
    auto* links = new LinkHandler(shell, &frame);
    auto* navigator = new PageNavigator(&frame);
    // The instances are registered before the component is created, because that is when QML looks
    // the singletons up.
    QmlInstance<ShellOperations>::set(shell);
    QmlInstance<LinkHandler>::set(links);
    QmlInstance<PageNavigator>::set(navigator);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport Veltan.Shell\nQtObject {\n"
                      "  property QtObject shell: ShellOperations\n"
                      "  property QtObject links: LinkHandler\n"
                      "  property QtObject navigator: PageNavigator\n"
                      "  property string page: PageNavigator.page\n}",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    // Pointers are compared, so an equal-looking second object would not pass.
    EXPECT_EQ(root->property("shell").value<QObject*>(), shell);
    EXPECT_EQ(root->property("links").value<QObject*>(), links);
    EXPECT_EQ(root->property("navigator").value<QObject*>(), navigator);

    // The text property is bound to the navigator's page; reading "/main" with no event loop run
    // in between shows that the change signal reaches QML at once.
    navigator->go(PageNavigator::workspacePage);
    EXPECT_EQ(root->property("page").toString(), QStringLiteral("/main"));
}
