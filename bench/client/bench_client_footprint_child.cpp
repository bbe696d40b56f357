// The measured side of bench_client_footprint: a blank Qt Quick window (--blank), the same with a
// line of text and a button (--text-and-button), or the client's
// own window and frame signed in to a portal (--home ADDRESS EMAIL PASSWORD), each reporting its
// first frame and, once settled, its memory (PSS).
#include "BenchWindow.h"
#include "PageNavigator.h"
#include "ProcessMemory.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>

using namespace veltan::shell;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_AppPlugin)

namespace {

// Long enough for the home screen's answer to arrive and its transitions to finish.
constexpr int settleMs = 1500;

// VELTAN_FOOTPRINT_SMAPS=FILE keeps the child's memory map with its sizes, to see where it goes.
void keepMemoryMap() {
    const QString target = qEnvironmentVariable("VELTAN_FOOTPRINT_SMAPS");
    if (!target.isEmpty()) {
        QFile::remove(target);
        QFile map(QStringLiteral("/proc/self/smaps"));
        QFile out(target);
        if (map.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly)) {
            out.write(map.readAll());
        }
    }
}

void reportWhenSettled() {
    QTimer::singleShot(settleMs, qApp, [] {
        keepMemoryMap();
        // The dirty part first: the whole comes last, and the parent stops reading there.
        std::printf("pss-dirty-kib %lld\n", proportionalDirtyKib());
        std::printf("pss-kib %lld\n", proportionalKib());
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

void reportFirstFrame(QQuickWindow* window) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [] {
            std::printf("first-frame\n");
            std::fflush(stdout);
        },
        Qt::SingleShotConnection);
}

// The window the ratios are taken against: nothing in it but its colour.
constexpr char blankWindow[] = "import QtQuick\n"
                               "Window { width: 1200; height: 800; visible: true;"
                               " color: \"#060813\" }";

// The same window with one line of text and one Templates button: what any window with keyboard
// controls pays before it shows anything of its own (text shaping, fonts, the Templates types).
constexpr char textAndButtonWindow[] =
    "import QtQuick\n"
    "import QtQuick.Templates as T\n"
    "Window { width: 1200; height: 800; visible: true; color: \"#060813\"\n"
    "  Text { text: \"Вход в систему\"; color: \"white\" }\n"
    "  T.Button { y: 40; width: 120; height: 32; text: \"Войти\"\n"
    "    contentItem: Text { text: parent.text; color: \"white\" }\n"
    "    background: Rectangle { color: \"#3b82f6\" } }\n"
    "}";

int runPlain(QGuiApplication& app, const char* qml) {
    QQmlApplicationEngine engine;
    engine.loadData(qml);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) {
        return 1;
    }
    reportFirstFrame(window);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, reportWhenSettled,
                     Qt::SingleShotConnection);
    return app.exec();
}

// The program's own window and frame, with settings and credentials of its own, signed in
// through the sign-in page's form as a user would.
int runHome(QGuiApplication& app, const QStringList& account) {
    BenchWindow bench;
    QObject::connect(&bench.frame().navigator(), &PageNavigator::pageChanged, &app,
                     reportWhenSettled, Qt::SingleShotConnection);
    return bench.signIn(account) ? app.exec() : 1;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--blank")) {
        return runPlain(app, blankWindow);
    }
    if (arguments.value(0) == QLatin1String("--text-and-button")) {
        return runPlain(app, textAndButtonWindow);
    }
    if (arguments.value(0) == QLatin1String("--home")) {
        return runHome(app, arguments.mid(1));
    }
    std::fprintf(
        stderr,
        "usage: bench_client_footprint_child --blank | --text-and-button | --home ADDRESS EMAIL"
        " PASSWORD\n");
    return 2;
}
