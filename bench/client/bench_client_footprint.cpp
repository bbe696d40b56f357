// How much the client costs over the least a Qt Quick program can cost, on the same display and
// renderer: the time from process start to the first frame, crm-veltan against a blank window
// (bench_client_footprint_child --blank), and the memory (PSS) on the home screen after a sign-in
// to a real veltan-portal (bench_client_footprint_child --home) against the same blank window.
// Prints both ratios, and again against the same window with one line of text and one Templates
// button (--text-and-button), the fixed cost of any window with text and keyboard controls.
// Run by hand:
//   build/bench/client/bench_client_footprint [RUNS]
// This measuring program links no graphical library: pages it shared with the children would
// count only half in their PSS, the blank window's most of all.
#include "TestPortal.h"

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

// One program's reports over all runs: its first frame, and its memory once settled.
struct Series {
    std::vector<qint64> frameMs, pssKib, dirtyKib;
    void add(qint64 firstFrameMs, const Child& settled) {
        frameMs.push_back(firstFrameMs);
        pssKib.push_back(settled.pssKib);
        dirtyKib.push_back(settled.pssDirtyKib);
    }
};

double ratio(const std::vector<qint64>& measured, const std::vector<qint64>& baseline) {
    return double(median(measured)) / double(median(baseline));
}

void printAgainst(const char* name, const Series& baseline, const Series& client) {
    std::printf("against a %s (%lld ms, %lld KiB, %lld KiB written): first frame %.2f,"
                " memory %.2f, written %.2f\n",
                name, median(baseline.frameMs), median(baseline.pssKib), median(baseline.dirtyKib),
                ratio(client.frameMs, baseline.frameMs), ratio(client.pssKib, baseline.pssKib),
                ratio(client.dirtyKib, baseline.dirtyKib));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);

    const int runs = arguments.isEmpty() ? 7 : arguments.value(0).toInt();
    TestPortal portal;
    if (!portal.start()) {
        std::fprintf(stderr, "portal: %s\n", qPrintable(portal.errorString()));
        return 1;
    }
    const TestPortal::Account account = TestPortal::demoAccount(QStringLiteral("EMPLOYEE"));
    const QString self = QStringLiteral(VELTAN_FOOTPRINT_CHILD);
    Series blank, textAndButton, client;
    for (int i = 0; i < runs; ++i) {
        const Child plain = runChild(self, {QStringLiteral("--blank")}, false);
        const Child withText = runChild(self, {QStringLiteral("--text-and-button")}, false);
        const Child started = runChild(QStringLiteral(VELTAN_CLIENT_BINARY), {}, true);
        const Child home = runChild(
            self, {QStringLiteral("--home"), portal.address(), account.email, account.password},
            false);
        if (plain.pssKib < 0 || withText.pssKib < 0 || started.firstFrameMs < 0 ||
            home.pssKib < 0) {
            std::fprintf(stderr, "run %d: a child reported nothing\n", i + 1);
            return 1;
        }
        blank.add(plain.firstFrameMs, plain);
        textAndButton.add(withText.firstFrameMs, withText);
        client.add(started.firstFrameMs, home);
    }
    std::printf("runs: %d (medians; offscreen unless QT_QPA_PLATFORM says otherwise)\n", runs);
    std::printf("crm-veltan: first frame %lld ms; home after sign-in %lld KiB PSS, %lld KiB of it"
                " written by the process (Pss_Dirty)\n",
                median(client.frameMs), median(client.pssKib), median(client.dirtyKib));
    printAgainst("blank window", blank, client);
    printAgainst("window with a line of text and a button", textAndButton, client);
    return 0;
}
