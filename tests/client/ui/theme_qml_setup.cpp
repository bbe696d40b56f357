// Quick Test entry point of the base-control and notification-stack tests: the icon provider,
// and a notification model on a manual clock that the tests move with testClock.advance(ms).
#include "IconImageProvider.h"
#include "Notifications.h"
#include "Scheduler.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)

class TestClock : public QObject {
    Q_OBJECT

public:
    ManualScheduler scheduler;
    Q_INVOKABLE void advance(int ms) { scheduler.advance(ms); }
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine* engine) {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine->addImageProvider(QStringLiteral("icon"), new IconImageProvider);
        QmlInstance<Notifications>::set(&m_notifications);
        engine->rootContext()->setContextProperty(QStringLiteral("testClock"), &m_clock);
    }

private:
    TestClock m_clock;
    Notifications m_notifications{&m_clock.scheduler};
};

QUICK_TEST_MAIN_WITH_SETUP(theme_controls, Setup)

#include "theme_qml_setup.moc"
