// Quick Test entry point of the base-control and notification-stack tests: the window frame on a
// manual clock that the tests move with testClock.advance(ms).
#include "AccessHarness.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)

class TestClock : public QObject {
    Q_OBJECT

public:
    explicit TestClock(ManualScheduler& scheduler) : m_scheduler(scheduler) {}
    Q_INVOKABLE void advance(int ms) { m_scheduler.advance(ms); }

private:
    ManualScheduler& m_scheduler;
};

class Setup : public QObject {
    Q_OBJECT

public slots:
    // The frame goes before the application object does.
    void cleanupTestCase() {
        m_clock.reset();
        m_harness.reset();
    }

    void qmlEngineAvailable(QQmlEngine* engine) {
        m_clock.reset();
        m_harness = std::make_unique<AccessHarness>();
        m_harness->frame().attach(*engine);
        m_clock = std::make_unique<TestClock>(*m_harness->manualClock());
        engine->rootContext()->setContextProperty(QStringLiteral("testClock"), m_clock.get());
    }

private:
    std::unique_ptr<AccessHarness> m_harness;
    std::unique_ptr<TestClock> m_clock;
};

QUICK_TEST_MAIN_WITH_SETUP(theme_controls, Setup)

#include "theme_qml_setup.moc"
