// The measured side of bench_client_company: the client's own window and frame, signed in to a
// portal (ADDRESS EMAIL PASSWORD), opens "Сотрудники", goes home and opens it again (the answer
// unchanged), opens "Орг. структура" and then the form of its first department. For each it
// reports the time from the click to the first frame that shows the filled screen and the
// longest time the window's thread went without turning on the way; at the end its memory (PSS).
#include "BenchWindow.h"
#include "DepartmentForm.h"
#include "DepartmentList.h"
#include "EmployeeDirectory.h"
#include "OrgStructure.h"
#include "PageNavigator.h"
#include "ProcessMemory.h"
#include "WorkspaceNavigation.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <functional>

using namespace veltan::workspace;
using namespace veltan::org;
using namespace veltan::people;

using namespace veltan::shell;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_AppPlugin)

namespace {

// Between steps: answers of the step before have landed and its transitions have ended.
constexpr int settleMs = 1500;

// The longest gap between two turns of the window thread's event loop while it runs: what the
// user feels as a window that does not answer.
class StallWatch : public QObject {
public:
    StallWatch() {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(1);
        connect(&m_tick, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_worstNs = std::max(m_worstNs, now - m_lastNs);
            m_lastNs = now;
        });
    }
    void start() {
        m_clock.start();
        m_lastNs = 0;
        m_worstNs = 0;
        m_tick.start();
    }
    double stopMs() {
        m_tick.stop();
        return double(std::max(m_worstNs, m_clock.nsecsElapsed() - m_lastNs)) / 1e6;
    }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_worstNs = 0;
};

struct Step {
    const char* name;
    std::function<void()> act;
    std::function<bool()> filled;
};

class Run : public QObject {
public:
    Run(QQuickWindow* window, QList<Step> steps) : m_window(window), m_steps(std::move(steps)) {
        connect(window, &QQuickWindow::frameSwapped, this, &Run::onFrame);
        // Screens fill between frames too; a filled screen is only counted once drawn.
        m_poll.setInterval(5);
        connect(&m_poll, &QTimer::timeout, this, [this] { m_window->update(); });
    }
    void next() {
        if (m_index >= m_steps.size()) {
            QTimer::singleShot(settleMs, qApp, [] {
                std::printf("pss-kib %lld\n", proportionalKib());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
            return;
        }
        m_waiting = true;
        m_sawFilled = false;
        m_stalls.start();
        m_clock.start();
        m_poll.start();
        m_steps[m_index].act();
    }

private:
    void onFrame() {
        if (!m_waiting) {
            return;
        }
        // The frame after the one in which the screen was seen filled is the first to show it.
        if (m_sawFilled) {
            const double ms = double(m_clock.nsecsElapsed()) / 1e6;
            const double stall = m_stalls.stopMs();
            m_poll.stop();
            m_waiting = false;
            std::printf("step %s ms %.1f stall %.1f\n", m_steps[m_index].name, ms, stall);
            std::fflush(stdout);
            ++m_index;
            QTimer::singleShot(settleMs, this, [this] { next(); });
            return;
        }
        m_sawFilled = m_steps[m_index].filled();
        if (m_sawFilled) {
            m_window->update();
        }
    }

    QQuickWindow* m_window;
    QList<Step> m_steps;
    qsizetype m_index = 0;
    bool m_waiting = false;
    bool m_sawFilled = false;
    QElapsedTimer m_clock;
    StallWatch m_stalls;
    QTimer m_poll;
};

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList account = QCoreApplication::arguments().mid(1);
    if (account.size() != 3) {
        std::fprintf(stderr, "usage: bench_client_company_child ADDRESS EMAIL PASSWORD\n");
        return 2;
    }
    BenchWindow bench;
    QQuickWindow* window = bench.window();
    if (!window) {
        return 1;
    }
    const auto navigation = [window] { return window->findChild<WorkspaceNavigation*>(); };
    const auto choose = [navigation](const char* section) {
        navigation()->chooseSection(QString::fromLatin1(section));
    };
    const auto directoryFilled = [window] {
        auto* directory = window->findChild<EmployeeDirectory*>();
        return directory && !directory->query().loading() && directory->cards()->count() > 0;
    };
    DepartmentList& departments = bench.frame().departments();
    Run run(window, {{"open-users", [=] { choose("users"); }, directoryFilled},
                     {"home", [=] { choose("home"); }, [] { return true; }},
                     {"open-users-again", [=] { choose("users"); }, directoryFilled},
                     {"open-org", [=] { choose("companies"); },
                      [&departments, window] {
                          return window->findChild<OrgStructure*>() && !departments.loading() &&
                                 departments.count() > 0;
                      }},
                     {"open-department-form",
                      [window] {
                          auto* org = window->findChild<OrgStructure*>();
                          org->select(0);
                          org->openEdit();
                      },
                      [window] {
                          auto* form = window->findChild<DepartmentForm*>();
                          return form && form->headOptions()->count() > 0;
                      }}});
    QObject::connect(
        &bench.frame().navigator(), &PageNavigator::pageChanged, &app,
        [&run] { QTimer::singleShot(settleMs, &run, [&run] { run.next(); }); },
        Qt::SingleShotConnection);
    return bench.signIn(account) ? app.exec() : 1;
}
