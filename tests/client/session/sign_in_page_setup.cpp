// Quick Test entry point of the sign-in page tests: the window frame over a test network.
#include "AccessHarness.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)

class Setup : public QObject {
    Q_OBJECT

public slots:
    // The frame goes before the application object does.
    void cleanupTestCase() {
        m_harness.reset();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        m_harness = std::make_unique<AccessHarness>();
        m_harness->frame().attach(*engine);
        // Only ok@veltan.ru gets in; everybody else is refused.
        m_harness->network().respond = [](const TestNetwork::Sent& sent) {
            return sent.body.contains("ok@veltan.ru")
                       ? TestNetwork::json(200, R"({"access_token":"A","refresh_token":"R",)"
                                                R"("user":{"id":"7","email":"ok@veltan.ru",)"
                                                R"("role":"ADMIN","profile":null}})")
                       : TestNetwork::json(401, R"({"message":"Неверная почта или пароль"})");
        };
        engine->rootContext()->setContextProperty(QStringLiteral("testNetwork"),
                                                  &m_harness->network());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
};

QUICK_TEST_MAIN_WITH_SETUP(sign_in_page, Setup)

#include "sign_in_page_setup.moc"
