#include "AppFrame.h"
#include "AppInfo.h"
#include "AutostartEntry.h"
#include "DesktopIntegration.h"
#include "DesktopSettings.h"
#include "PartFileSweep.h"
#include "ProcessMemory.h"
#include "SingleInstance.h"

#include <QDBusConnection>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <cstdio>
#include <cstring>

using namespace veltan::shell;
using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::files;
using namespace veltan::app;

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_AppPlugin)

namespace {

void fail(const char* what, const QString& detail) {
    std::fprintf(stderr, "crm-veltan: %s: %s\n", what, qPrintable(detail));
}

// For bench/: how long the process took to draw its first frame and how much memory it holds
// then, on standard error, when VELTAN_REPORT_FIRST_FRAME is set.
void reportFirstFrame(QQuickWindow* window, qint64 startedAtMs) {
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [startedAtMs] {
            std::fprintf(stderr, "first-frame-ms %lld\nrss-kib %lld\n",
                         QDateTime::currentMSecsSinceEpoch() - startedAtMs, residentKib());
            std::fflush(stderr);
        },
        Qt::SingleShotConnection);
}

// A second start only brings a visible, not minimised window to the front; a minimised one is
// left as it is, and nothing happens before the window exists. A window the program put in the
// tray comes back: starting the program is how a user asks for it.
void bringToFront(QWindow* window, DesktopIntegration& desktop) {
    if (!window || window->visibility() == QWindow::Minimized) {
        return;
    }
    if (!window->isVisible()) {
        desktop.showWindow();
        return;
    }
    window->raise();
    window->requestActivate();
}

// `--version` prints the version and ends; `--minimized` (the autostart entry's) starts in the
// tray. Anything else is ignored, as a second start's command line is.
// Read before the application object exists, so it also answers where no display is.
bool printVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("crm-veltan %s\n", qPrintable(veltan::app::version));
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    const qint64 startedAtMs = QDateTime::currentMSecsSinceEpoch();
    if (printVersion(argc, argv)) {
        return 0;
    }
    QGuiApplication app(argc, argv);
    const bool minimized = QGuiApplication::arguments().contains(autostart::minimizedOption);
    QGuiApplication::setApplicationName(veltan::app::productName);
    QGuiApplication::setApplicationVersion(veltan::app::version);
    QGuiApplication::setOrganizationDomain(QStringLiteral("veltan.com"));
    QGuiApplication::setDesktopFileName(veltan::app::identifier);

    SingleInstance instance(veltan::app::identifier);
    switch (instance.start(QGuiApplication::arguments(), QDir::currentPath())) {
    case SingleInstance::Role::Secondary:
        return 0;
    case SingleInstance::Role::Failed:
        fail("cannot check for a running copy", instance.errorString());
        return 1;
    case SingleInstance::Role::Primary:
        break;
    }

    QPointer<QQuickWindow> window;
    AppFrame frame;
    QObject::connect(&instance, &SingleInstance::handedOver, &app,
                     [&window, &frame](const QStringList&, const QString&) {
                         bringToFront(window, frame.desktop());
                     });

    QQmlApplicationEngine engine;
    frame.attach(engine);
    if (minimized) {
        engine.setInitialProperties({{QStringLiteral("visible"), false}});
    }
    const QUrl mainPage(QStringLiteral("qrc:/qt/qml/Veltan/App/Main.qml"));
    // The engine's loader thread reads the window's QML files and their imports while this one
    // registers the typeface; the window is built once both are done.
    const QQmlComponent readAhead(&engine, mainPage, QQmlComponent::Asynchronous);
    if (!AppFrame::loadFonts()) {
        fail("cannot load the typeface", QStringLiteral("text falls back to a system face"));
    }
    engine.load(mainPage);
    if (engine.rootObjects().isEmpty()) {
        fail("creating the application context failed", QStringLiteral("the window did not load"));
        return 101;
    }
    window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    if (!window) {
        fail("an error occurred while running the application", QStringLiteral("no window"));
        return 101;
    }
    if (qEnvironmentVariableIsSet("VELTAN_REPORT_FIRST_FRAME")) {
        reportFirstFrame(window, startedAtMs);
    }
    // Reading the icon loads the image plugins, so the window takes it after its first frame,
    // or after half a second if it has drawn none by then (started on another desktop).
    const auto takeIcon = [] {
        if (QGuiApplication::windowIcon().isNull()) {
            QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/appicon/crm-veltan-256.png")));
        }
    };
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, takeIcon, Qt::SingleShotConnection);
    QTimer::singleShot(500, &app, takeIcon);
    // The tray, the notifications and the clean-up of the Downloads folder come after the first
    // frame, which they must not delay.
    const auto startDesktop = [&frame, &window] {
        frame.desktop().start(QDBusConnection::sessionBus(), window);
        // Downloads cut off by a crash or a kill in an earlier run leave hidden files behind.
        sweepLeftoverParts(frame.shell().downloadsFolder(), QDateTime::currentDateTimeUtc());
    };
    if (minimized) {
        startDesktop();
        // Without a tray to wait in, the window waits minimised in the task bar instead.
        QTimer::singleShot(3000, &app, [&frame, &window] {
            if (window && !window->isVisible() && !frame.desktopSettings().trayAvailable()) {
                window->showMinimized();
            }
        });
    } else {
        QObject::connect(window, &QQuickWindow::frameSwapped, &app, startDesktop,
                         Qt::SingleShotConnection);
    }
    return QGuiApplication::exec();
}
