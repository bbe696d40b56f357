// Starts the client repeatedly (offscreen, in a private runtime folder so no running copy
// interferes) and prints the time from spawning the process to its first drawn frame, the
// time the process itself reports from main(), and its resident memory at that moment.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The figures of one launch. Each starts at -1, meaning not reported; rssKib also tells runOnce
// when to stop reading and main whether the run succeeded.
struct Sample {
    qint64 spawnToFrameMs = -1;
    qint64 mainToFrameMs = -1;
    qint64 rssKib = -1;
};

Sample runOnce(const QString& folder) {
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("TMPDIR"), folder);
    env.insert(QStringLiteral("HOME"), folder);
    env.insert(QStringLiteral("VELTAN_REPORT_FIRST_FRAME"), QStringLiteral("1"));
    client.setProcessEnvironment(env);

    Sample sample;
    QElapsedTimer clock;
    // Started before the process is, so the cost of spawning it counts towards spawnToFrameMs.
    clock.start();
    client.start(QStringLiteral(VELTAN_CLIENT_BINARY), {});
    QByteArray output;
    // The memory line ends the wait; without it the loop gives up after 30 s and rssKib stays -1.
    while (clock.elapsed() < 30000 && sample.rssKib < 0) {
        client.waitForReadyRead(100);
        output += client.readAllStandardError();
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("first-frame-ms ")) {
                // The whole output is split again on every pass, so this line can be met
                // repeatedly: seen at 240 ms and again at 340 ms, it must stay 240.
                if (sample.spawnToFrameMs < 0) {
                    sample.spawnToFrameMs = clock.elapsed();
                }
                sample.mainToFrameMs = line.mid(15).toLongLong();
            } else if (line.startsWith("rss-kib ")) {
                sample.rssKib = line.mid(8).toLongLong();
            }
        }
    }
    // Reached after a timeout too. Waiting up to 5 s for the exit keeps this client from
    // overlapping the next run's.
    client.terminate();
    client.waitForFinished(5000);
    return sample;
}

// Sorts its own copy, leaving the caller's order alone. An even count gives the upper middle: 10,
// 20, 30, 40 yields 30.
qint64 median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 7;
    // Shared by all runs and removed when main returns, so files the client leaves here in one run
    // are present for the next.
    QTemporaryDir folder;
    std::vector<qint64> spawn, inMain, rss;
    for (int i = 0; i < runs; ++i) {
        const Sample s = runOnce(folder.path());
        // One failed run ends the bench before any medians are printed.
        if (s.rssKib < 0) {
            std::fprintf(stderr, "run %d: no first frame reported\n", i + 1);
            return 1;
        }
        spawn.push_back(s.spawnToFrameMs);
        inMain.push_back(s.mainToFrameMs);
        rss.push_back(s.rssKib);
    }
    std::printf("runs: %d\n", runs);
    std::printf("process start to first frame, median: %lld ms (min %lld, max %lld)\n",
                median(spawn), *std::min_element(spawn.begin(), spawn.end()),
                *std::max_element(spawn.begin(), spawn.end()));
    std::printf("main() to first frame, median: %lld ms\n", median(inMain));
    std::printf("resident memory at first frame, median: %lld KiB\n", median(rss));
    return 0;
}
