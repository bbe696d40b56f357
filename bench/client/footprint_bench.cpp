// How much the client costs over the least a Qt Quick program can cost, on the same display and
// renderer: the time from process start to the first frame, crm-veltan against a blank window
// (bench_client_footprint_child --blank), and the memory (PSS) on the home screen after a sign-in
// to a real veltan-portal (bench_client_footprint_child --home) against the same blank window.
// Prints both ratios. Run by hand:
//   build/bench/client/bench_client_footprint [RUNS]
// This measuring program links no graphical library: pages it shared with the children would
// count only half in their PSS, the blank window's most of all.
#include "PortalProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Child {
    qint64 firstFrameMs = -1;
    qint64 pssKib = -1;
    qint64 pssDirtyKib = -1;
};

// Starts a child and reads what it reports: the time from its start to its first frame and the
// memory it reports last.
Child runChild(const QString& program, const QStringList& arguments, bool reportsOnStderr) {
    // The previous child is still being torn down for a moment after it ends, and the portal may
    // still be busy with its sign-in: start each child on an idle machine.
    QThread::msleep(1000);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
    env.insert(QStringLiteral("VELTAN_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    Child result;
    QElapsedTimer clock;
    clock.start();
    // Waiting for output waits on the read channel alone: on the other one a line would be seen
    // only when the wait times out, up to 20 ms late.
    child.setReadChannel(reportsOnStderr ? QProcess::StandardError : QProcess::StandardOutput);
    child.start(program, arguments);
    QByteArray output;
    // The memory line is each child's last report; the client itself reports only its first frame.
    while (clock.elapsed() < 30000 && result.pssKib < 0) {
        // A child that has ended makes every wait return at once: stop rather than spin.
        if (!child.waitForReadyRead(20) && child.state() == QProcess::NotRunning) {
            break;
        }
        output += reportsOnStderr ? child.readAllStandardError() : child.readAllStandardOutput();
        for (const QByteArray& line : output.split('\n')) {
            if ((line == "first-frame" || line.startsWith("first-frame-ms ")) &&
                result.firstFrameMs < 0) {
                result.firstFrameMs = clock.elapsed();
            } else if (line.startsWith("pss-dirty-kib ")) {
                result.pssDirtyKib = line.mid(14).toLongLong();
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
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    const int runs = arguments.isEmpty() ? 7 : arguments.value(0).toInt();
    PortalProcess portal;
    if (!portal.start()) {
        std::fprintf(stderr, "portal: %s\n", qPrintable(portal.errorString()));
        return 1;
    }
    const PortalProcess::Account account = PortalProcess::demoAccount(QStringLiteral("EMPLOYEE"));
    const QString self = QStringLiteral(VELTAN_FOOTPRINT_CHILD);
    std::vector<qint64> blankFrame, clientFrame, blankPss, homePss, blankDirty, homeDirty;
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
        blankDirty.push_back(blank.pssDirtyKib);
        homeDirty.push_back(home.pssDirtyKib);
    }
    const double frameRatio = double(median(clientFrame)) / double(median(blankFrame));
    const double memoryRatio = double(median(homePss)) / double(median(blankPss));
    std::printf("runs: %d (medians; offscreen unless QT_QPA_PLATFORM says otherwise)\n", runs);
    std::printf("first frame: blank window %lld ms, crm-veltan %lld ms, ratio %.2f\n",
                median(blankFrame), median(clientFrame), frameRatio);
    std::printf("memory (PSS): blank window %lld KiB, home after sign-in %lld KiB, ratio %.2f\n",
                median(blankPss), median(homePss), memoryRatio);
    std::printf(
        "  of which written by the process (Pss_Dirty): blank window %lld KiB, home %lld KiB,"
        " ratio %.2f\n",
        median(blankDirty), median(homeDirty),
        double(median(homeDirty)) / double(median(blankDirty)));
    return 0;
}
