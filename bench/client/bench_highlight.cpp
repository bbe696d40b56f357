// Code highlighting: how long highlight.js takes to load with its 192 grammars, to highlight a
// 2,000-line C++ file and to detect the language of a 10 KB sample. All of it runs on the
// highlighting thread in the client; these numbers are how long a code block waits for colours.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <ctime>

#include "HighlightEngine.h"

using veltan::highlighting::HighlightEngine;

namespace {

QString corpusSample(const char* name) {
    QFile file(QStringLiteral(VELTAN_HIGHLIGHT_CORPUS "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Real code repeated with its names varied until it has `lines` lines.
QString repeated(const QString& sample, int lines) {
    QString text;
    int copy = 0;
    while (text.count(u'\n') < lines) {
        text +=
            QString(sample).replace(QStringLiteral("Stack"), QStringLiteral("Stack%1").arg(copy++));
    }
    return text.section(u'\n', 0, lines - 1) + u'\n';
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Median wall-clock and processor time of a few runs. On a machine shared with other work the
// processor time is what the highlighter itself costs; the wall clock adds the waiting.
struct Timing {
    double wallMs;
    double cpuMs;
};

template <typename Work> Timing median(int runs, Work work) {
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpu = threadCpuMs();
        work();
        cpus.push_back(threadCpuMs() - cpu);
        walls.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(walls.begin(), walls.end());
    std::sort(cpus.begin(), cpus.end());
    return {walls[walls.size() / 2], cpus[cpus.size() / 2]};
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);

    std::optional<HighlightEngine> engine;
    const Timing startup = median(3, [&] { engine.emplace(); });
    if (!engine->loadError().isEmpty()) {
        std::fprintf(stderr, "highlight.js did not load: %s\n", qPrintable(engine->loadError()));
        return 1;
    }
    std::printf("engine start-up (%lld grammars):      %8.1f ms wall %8.1f ms processor\n",
                qlonglong(engine->languages().size()), startup.wallMs, startup.cpuMs);

    const QString cpp = repeated(corpusSample("cpp.txt"), 2000);
    qsizetype spans = 0;
    const Timing highlight =
        median(5, [&] { spans = engine->highlight(cpp, "cpp")->spans.size(); });
    std::printf(
        "highlight 2,000 lines of C++ (%lld KB): %8.1f ms wall %8.1f ms processor (%lld spans)\n",
        qlonglong(cpp.size() / 1024), highlight.wallMs, highlight.cpuMs, qlonglong(spans));

    const QString sample = repeated(corpusSample("python.txt"), 1000).left(10 * 1024);
    QString detected;
    const Timing detect = median(3, [&] { detected = engine->highlight(sample, {})->language; });
    std::printf("detect the language of 10 KB (%s):  %8.1f ms wall %8.1f ms processor\n",
                qPrintable(detected), detect.wallMs, detect.cpuMs);
    return 0;
}
