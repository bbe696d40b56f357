// The files screen: prints the time to read a list of 10,000 files, to filter it per keystroke
// and by extension, and to show it in the table (first frame); then the throughput and the
// memory of uploading a 1 GiB file to a real veltan-portal through the client and of downloading
// it again into a Downloads folder (both stream: the resident growth should stay within 64 MiB).
// Run by hand, offscreen by default; "--no-download" skips the second part.
#include "AccessHarness.h"
#include "BenchScene.h"
#include "DemoSignIn.h"
#include "FileDownload.h"
#include "FileLibrary.h"
#include "ProcessMemory.h"
#include "Session.h"
#include "SignInForm.h"
#include "TestPortal.h"
#include "Waiting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace veltan::files;

using namespace veltan::shell;

namespace {

// Two parts run one after the other, each on its own AccessHarness. benchFiltering hands generated
// rows straight to a FileLibrary, times each change of its filters with Step, then shows the same
// library in a QML scene. benchDownload works on a started portal: it signs in, uploads a
// generated file, waits for the list to grow, finds the file's id there and downloads by that id,
// so its stages cannot change places. Peak samples memory from a timer on the same thread, which
// is why both transfers run inside an event loop.
constexpr int fileCount = 10'000;
// Cast before the shift, so the arithmetic is 64-bit. The value is also a whole number of the 1
// MiB chunks that writeBigFile writes, so the file ends at exactly this size.
constexpr qint64 bigFileBytes = qint64(1) << 30;

// The name fileLibrary is not declared here. benchFiltering supplies it as a property of the
// scene, and both spellings must agree.
const QByteArray scene = R"(
import QtQuick
import Veltan.Ui
import Veltan.Files

Rectangle {
    width: 1200
    height: 800
    color: Theme.panel
    ScrollList {
        anchors.fill: parent
        model: fileLibrary.rows
        delegate: FileRow { width: ListView.view.width; library: fileLibrary }
    }
}
)";

// The fields cycle with the index, so each run gets the same rows. File 11 is a png of 1,407 bytes
// by user 11 with the name people[3]. User ids repeat after 40 rows, a multiple of both 4 and 10,
// so one id keeps one name, or keeps its null profile, throughout the list.
QJsonArray sampleFiles() {
    static const char* extensions[] = {"pdf", "PDF", "docx", "xlsx", "png", "txt", "odt"};
    static const char* people[] = {"Смирнов Алексей Владимирович", "Петрова Анна Сергеевна",
                                   "Иванов Иван Иванович", "Кузнецова Мария Олеговна"};
    QJsonArray files;
    for (int i = 0; i < fileCount; ++i) {
        const QString extension = QString::fromLatin1(extensions[i % 7]);
        files.append(QJsonObject{
            {"id", QString::number(i)},
            {"title", QStringLiteral("Отчёт отдела %1 за квартал.%2").arg(i).arg(extension)},
            {"extension", extension},
            {"size", 1000 + i * 37},
            {"createdAt", "2025-03-05T06:05:00Z"},
            {"user", QJsonObject{{"id", QString::number(i % 40)},
                                 {"profile",
                                  i % 10 == 0 ? QJsonValue()
                                              : QJsonObject{{"fullName", QString::fromUtf8(
                                                                             people[i % 4])}}}}}});
    }
    return files;
}

// A stopwatch for consecutive steps: each print reports the time and the resident change since the
// previous print or restart, and then starts the next step.
class Step {
public:
    Step() { m_clock.start(); }
    void print(const char* what) {
        const qint64 kib = residentKib();
        std::printf("%-40s %9.2f ms   %+8.1f MiB   (resident %.1f MiB)\n", what,
                    double(m_clock.nsecsElapsed()) / 1e6, double(kib - m_kib) / 1024.0,
                    double(kib) / 1024.0);
        m_kib = kib;
        // Restarted after the printing, so writing to the console is not charged to the next step.
        m_clock.restart();
    }
    // Drops the work done since the last print, for stretches that are measured in another way or
    // not at all.
    void restart() {
        m_kib = residentKib();
        m_clock.restart();
    }

private:
    QElapsedTimer m_clock;
    qint64 m_kib = residentKib();
};

// The resident memory's peak from its creation on, sampled every 20 ms.
class Peak {
public:
    Peak() : m_start(residentKib()), m_peak(m_start) {
        // The timer only fires while this thread runs an event loop; during a long blocking call
        // no samples are taken.
        QObject::connect(&m_sampler, &QTimer::timeout,
                         [this] { m_peak = std::max(m_peak, residentKib()); });
        m_sampler.start(20);
    }
    // Takes one last sample for growth since the final tick. The rate is reckoned from
    // bigFileBytes: 1,024 MiB in 4 s print as 256 MiB/s.
    void print(const char* what, double seconds) {
        m_sampler.stop();
        m_peak = std::max(m_peak, residentKib());
        std::printf("%-40s %9.2f s    %.0f MiB/s\n", what, seconds,
                    double(bigFileBytes) / (1 << 20) / seconds);
        std::printf("%-40s %9.1f MiB   (before %.1f MiB, peak %.1f MiB; goal ≤ 64 MiB)\n",
                    "  resident memory growth", double(m_peak - m_start) / 1024.0,
                    double(m_start) / 1024.0, double(m_peak) / 1024.0);
    }

private:
    QTimer m_sampler;
    // Must stay declared before m_peak, because members are initialised in this order and m_peak
    // starts from m_start.
    qint64 m_start;
    qint64 m_peak;
};

// The frame holds addresses of objects that belong to the harness, so the harness has to outlive
// the library built from it.
FileLibrary::Frame frameOf(AccessHarness& harness) {
    return {&harness.access().queries(),
            &harness.access().session(),
            {&harness.access().clients(), &harness.notifications(), &harness.frame().shell()}};
}

void benchFiltering(AccessHarness& harness) {
    std::printf("Files table, %d files\n", fileCount);
    const QJsonArray files = sampleFiles();
    // Locals are destroyed in reverse order: the scene first, then the library it shows, and the
    // engine last.
    QQmlEngine engine;
    harness.frame().attach(engine);
    FileLibrary library(frameOf(harness));
    Step step;
    library.showAnswer(files);
    step.print("read the list and fill the table");

    const QString typed = QStringLiteral("петрова");
    double slowest = 0;
    // Types one more letter per pass, from one letter to seven. The name is people[1], carried by
    // the rows with i % 4 == 1; those are odd and so never have the null profile, which leaves
    // 2,500 of them.
    for (qsizetype length = 1; length <= typed.size(); ++length) {
        QElapsedTimer keystroke;
        keystroke.start();
        library.setSearchText(typed.left(length));
        slowest = std::max(slowest, double(keystroke.nsecsElapsed()) / 1e6);
    }
    std::printf("%-40s %9.2f ms   (%d rows shown)\n", "slowest keystroke of \"петрова\"", slowest,
                library.rows()->rowCount());
    step.restart();
    library.setSearchText(QString());
    step.print("clear the search (all rows back)");
    // Two spellings are in the sample, at i % 7 == 0 and 1, with 1,429 rows each: 2,858 together.
    library.setExtension(QStringLiteral("PDF"));
    step.print("extension PDF (pdf and PDF)");
    library.setExtension(QStringLiteral("all"));
    step.print("all extensions again");

    BenchScene shown(scene, {{QStringLiteral("fileLibrary"), QVariant::fromValue(&library)}},
                     {1200, 800}, &engine);
    if (!shown.ok()) {
        return;
    }
    QQuickWindow& window = shown.window();
    step.restart();
    window.show();
    // The window is the context object, so the lambda runs on the window's thread even if the
    // signal comes from a render thread. It disconnects itself after one frame; otherwise each
    // later frame would print a line too.
    QObject::connect(&window, &QQuickWindow::frameSwapped, &window, [&] {
        step.print("first frame of the table");
        QObject::disconnect(&window, &QQuickWindow::frameSwapped, nullptr, nullptr);
    });
    waitUntil([&] { return window.isExposed(); });
    // An exposed window need not have drawn yet, so events run a little longer to let the first
    // frame arrive.
    QTest::qWait(200);
}

// Returns an empty string on success and the error text otherwise. The file is 1,024 copies of one
// chunk.
QString writeBigFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return file.errorString();
    }
    QByteArray chunk(1 << 20, '\0');
    for (int i = 0; i < chunk.size(); ++i) {
        // The pattern starts 3, 10, 17 and repeats after 256 bytes; as 7 and 256 share no factor,
        // each such run holds every byte value once.
        chunk[i] = char(i * 7 + 3);
    }
    for (qint64 written = 0; written < bigFileBytes; written += chunk.size()) {
        if (file.write(chunk) != chunk.size()) {
            return file.errorString();
        }
    }
    return {};
}

void benchDownload() {
    std::printf("\nUpload and download of a 1 GiB file, loopback veltan-portal\n");
    TestPortal::Options options;
    // One MiB above the file's size, so the request may carry something besides the file without
    // reaching the limit.
    options.extraArguments = {QStringLiteral("--max-body-bytes"),
                              QString::number(bigFileBytes + (1 << 20))};
    TestPortal portal(options);
    if (!portal.start()) {
        std::fprintf(stderr, "portal: %s\n", qPrintable(portal.errorString()));
        return;
    }
    AccessHarness harness(AccessHarness::Clock::Real);
    if (!signInAs(harness.signInFrame(), portal.address(), QStringLiteral("ADMIN"))) {
        std::fprintf(stderr, "the bench cannot sign in\n");
        return;
    }

    QTemporaryDir work;
    const QString source = work.filePath(QStringLiteral("big.bin"));
    if (const QString error = writeBigFile(source); !error.isEmpty()) {
        std::fprintf(stderr, "cannot write the file: %s\n", qPrintable(error));
        return;
    }

    FileLibrary library(frameOf(harness));
    // The first list has to be in before it is counted, or its arrival could later pass for that
    // of the uploaded file.
    waitUntil([&] { return library.hasList(); });
    const qsizetype listedBefore = library.files().size();
    {
        // The inner scope ends this sampler and its loop before the download sets up its own.
        Peak peak;
        QElapsedTimer clock;
        clock.start();
        // An event loop of its own, not QTest::qWaitFor: that one sleeps between its rounds, and
        // each piece of an upload handed to the network thread waits for a round.
        QEventLoop loop;
        QObject::connect(&library, &FileLibrary::uploadChanged, &loop, [&] {
            if (!library.uploading()) {
                loop.quit();
            }
        });
        QTimer::singleShot(600'000, &loop, [&] {
            std::fprintf(stderr, "the upload did not end within 10 minutes\n");
            loop.quit();
        });
        library.upload({QUrl::fromLocalFile(source)});
        // quit() has no effect on a loop that is not running yet, so an upload already over by now
        // would leave exec() waiting for the timeout.
        if (library.uploading()) {
            loop.exec();
        }
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        peak.print("upload 1 GiB", seconds);
    }
    QFile::remove(source);
    // The end of the upload and the file's appearance in the list are separate events, hence a
    // second wait of up to 60 s.
    if (!QTest::qWaitFor([&] { return library.files().size() > listedBefore; }, 60'000)) {
        std::fprintf(stderr, "the upload did not reach the list: %s\n",
                     qPrintable(harness.notified().join(QStringLiteral("; "))));
        return;
    }

    QString id;
    for (const FileRecord& file : library.files()) {
        if (file.title == u"big.bin") {
            id = file.id;
        }
    }
    Peak peak;
    QString saved;
    bool done = false;
    // Connected before the slot that quits the loop. Slots run in the order of connection, so the
    // path and the flag are set by the time exec() returns.
    QObject::connect(&library, &FileLibrary::downloadFinished, [&](const QString& path) {
        saved = path;
        done = true;
    });
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QObject::connect(&library, &FileLibrary::downloadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(600'000, &loop, [&] {
        std::fprintf(stderr, "the download did not end within 10 minutes\n");
        loop.quit();
    });
    library.download(id);
    if (!done) {
        loop.exec();
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    const qint64 size = QFileInfo(saved).size();
    peak.print("download 1 GiB", seconds);
    std::printf("%-40s %s (%lld bytes)\n", "saved", qPrintable(QFileInfo(saved).fileName()),
                static_cast<long long>(size));
    // The saved file lies outside the temporary directory, which removes only its own contents, so
    // it is deleted by hand.
    QFile::remove(saved);
}

} // namespace

int main(int argc, char** argv) {
    // Has to happen before QGuiApplication is constructed, since that is when the platform plugin
    // is chosen. A value set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    {
        // The block destroys this harness before benchDownload creates another one.
        AccessHarness harness;
        benchFiltering(harness);
    }
    if (!app.arguments().contains(QStringLiteral("--no-download"))) {
        benchDownload();
    }
    return 0;
}
