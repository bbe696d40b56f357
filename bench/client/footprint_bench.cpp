// How much the client costs over the least a Qt Quick program can cost, on the same display and
// renderer: the time from process start to the first frame, crm-veltan against a blank window
// this bench builds itself, and the memory (PSS) on the home screen after a sign-in to a real
// veltan-portal against the same blank window. Prints both ratios. Run by hand:
//   build/bench/client/bench_client_footprint [RUNS]
// The children are this same program started with --blank or --home ADDRESS EMAIL PASSWORD.
#include "AppFrame.h"
#include "MemoryCredentialStore.h"
#include "PageNavigator.h"
#include "PortalProcess.h"
#include "ProcessMemory.h"
#include "SignInForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>
#include <algorithm>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(Veltan_ShellPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_UiPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SessionPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_WorkspacePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_AppPlugin)

namespace {

// Long enough for the home screen's answer to arrive and its transitions to finish.
constexpr int settleMs = 1500;

void reportWhenSettled() {
    QTimer::singleShot(settleMs, qApp, [] {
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

int runBlank(QGuiApplication& app) {
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 1200; height: 800; visible: true;"
                    " color: \"#060813\" }");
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
    QTemporaryDir folder;
    AppFrame::loadFonts();
    AppFrame::Options options;
    options.access.settings = std::make_unique<QSettings>(
        folder.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    options.access.credentials = new MemoryCredentialStore(&app);
    AppFrame frame(std::move(options));
    QQmlApplicationEngine engine;
    frame.attach(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Veltan/App/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    auto* form = window ? window->findChild<SignInForm*>() : nullptr;
    if (!form) {
        return 1;
    }
    QObject::connect(&frame.navigator(), &PageNavigator::pageChanged, &app, reportWhenSettled,
                     Qt::SingleShotConnection);
    form->setAddress(account.value(0));
    form->setEmail(account.value(1));
    form->setPassword(account.value(2));
    form->submit();
    return app.exec();
}

struct Child {
    qint64 firstFrameMs = -1;
    qint64 pssKib = -1;
};

// Starts a child and reads what it reports: the time from its start to its first frame and the
// memory it reports last.
Child runChild(const QString& program, const QStringList& arguments, bool reportsOnStderr) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
    env.insert(QStringLiteral("VELTAN_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    Child result;
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    QByteArray output;
    while (clock.elapsed() < 30000 && (result.firstFrameMs < 0 || result.pssKib < 0)) {
        child.waitForReadyRead(20);
        output += reportsOnStderr ? child.readAllStandardError() : child.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            if ((line == "first-frame" || line.startsWith("first-frame-ms ")) &&
                result.firstFrameMs < 0) {
                result.firstFrameMs = clock.elapsed();
            } else if (line.startsWith("pss-kib ")) {
                result.pssKib = line.mid(8).toLongLong();
            }
        }
        if (reportsOnStderr && result.firstFrameMs >= 0) {
            break;
        }
    }
    child.terminate();
    child.waitForFinished(5000);
    return result;
}

qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--blank")) {
        return runBlank(app);
    }
    if (arguments.value(0) == QLatin1String("--home")) {
        return runHome(app, arguments.mid(1));
    }

    const int runs = arguments.isEmpty() ? 7 : arguments.value(0).toInt();
    PortalProcess portal;
    if (!portal.start()) {
        std::fprintf(stderr, "portal: %s\n", qPrintable(portal.errorString()));
        return 1;
    }
    const PortalProcess::Account account = PortalProcess::demoAccount(QStringLiteral("EMPLOYEE"));
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<qint64> blankFrame, clientFrame, blankPss, homePss;
    for (int i = 0; i < runs; ++i) {
        const Child blank = runChild(self, {QStringLiteral("--blank")}, false);
        const Child client = runChild(QStringLiteral(VELTAN_CLIENT_BINARY), {}, true);
        const Child home = runChild(
            self, {QStringLiteral("--home"), portal.address(), account.email, account.password},
            false);
        if (blank.pssKib < 0 || client.firstFrameMs < 0 || home.pssKib < 0) {
            std::fprintf(stderr, "run %d: a child reported nothing\n", i + 1);
            return 1;
        }
        blankFrame.push_back(blank.firstFrameMs);
        clientFrame.push_back(client.firstFrameMs);
        blankPss.push_back(blank.pssKib);
        homePss.push_back(home.pssKib);
    }
    const double frameRatio = double(median(clientFrame)) / double(median(blankFrame));
    const double memoryRatio = double(median(homePss)) / double(median(blankPss));
    std::printf("runs: %d (medians; offscreen unless QT_QPA_PLATFORM says otherwise)\n", runs);
    std::printf("first frame: blank window %lld ms, crm-veltan %lld ms, ratio %.2f\n",
                median(blankFrame), median(clientFrame), frameRatio);
    std::printf("memory (PSS): blank window %lld KiB, home after sign-in %lld KiB, ratio %.2f\n",
                median(blankPss), median(homePss), memoryRatio);
    return 0;
}
