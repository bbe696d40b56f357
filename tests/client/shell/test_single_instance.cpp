// The running copy is this test process, with the product's own single-instance code and key in a
// private home folder; the real crm-veltan is started beside it as the second copy, each time
// with its own environment, and must hand its arguments and working folder over and end.
#include "AppInfo.h"
#include "QtPrinters.h"
#include "SingleInstance.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace veltan::shell;

namespace {

// XDG_RUNTIME_DIR of one copy: a folder of the test's home, or none at all.
using Place = const char*;

struct EnvironmentCase {
    const char* name;
    Place running;
    QList<Place> secondStarts;
};

class SingleInstanceTest : public testing::TestWithParam<EnvironmentCase> {
protected:
    SingleInstanceTest() {
        EXPECT_TRUE(home.isValid());
        saved = QProcessEnvironment::systemEnvironment();
        qputenv("HOME", home.path().toLocal8Bit());
        qunsetenv("XDG_CACHE_HOME");
        if (const QString folder = runtimeFolder(GetParam().running); folder.isEmpty()) {
            qunsetenv("XDG_RUNTIME_DIR");
        } else {
            qputenv("XDG_RUNTIME_DIR", folder.toLocal8Bit());
        }
    }
    ~SingleInstanceTest() override {
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
            if (saved.contains(QString::fromLatin1(name))) {
                qputenv(name, saved.value(QString::fromLatin1(name)).toLocal8Bit());
            } else {
                qunsetenv(name);
            }
        }
    }

    // The runtime folder `where` names, empty for none; made as a session would make it.
    QString runtimeFolder(Place where) {
        if (!where) {
            return {};
        }
        const QString folder = home.filePath(QString::fromLatin1(where));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return folder;
    }

    // Starts crm-veltan with the runtime folder `where`, from `folder`, and waits until it has
    // ended and its hand-over has arrived here (or the event loop's bound runs out).
    void startSecondCopy(Place where, const QString& folder, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (const QString runtime = runtimeFolder(where); runtime.isEmpty()) {
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        } else {
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        }
        QProcess second;
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(folder);
        second.start(QStringLiteral(VELTAN_CLIENT_BINARY), arguments);
        ASSERT_TRUE(second.waitForStarted());
        // The bound only ends a broken run; it never measures speed.
        const bool ended = QTest::qWaitFor(
            [&] { return second.state() == QProcess::NotRunning && handedOver; }, 20000);
        if (!ended && second.state() != QProcess::NotRunning) {
            second.kill(); // it took itself for the only copy
            second.waitForFinished();
            FAIL() << "the second copy kept running: "
                   << second.readAllStandardError().toStdString();
        }
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    }

    QTemporaryDir home;
    QProcessEnvironment saved;
    struct HandOver {
        QStringList arguments;
        QString workingDirectory;
    };
    std::optional<HandOver> handedOver;
};

TEST_P(SingleInstanceTest, SecondStartsHandOverTheirArgumentsAndFolderToTheRunningCopy) {
    SingleInstance running(veltan::app::identifier);
    ASSERT_EQ(running.start({}, QDir::currentPath()), SingleInstance::Role::Primary)
        << running.errorString().toStdString();
    QObject::connect(&running, &SingleInstance::handedOver,
                     [this](const QStringList& arguments, const QString& workingDirectory) {
                         handedOver = HandOver{arguments, workingDirectory};
                     });

    int started = 0;
    for (Place where : GetParam().secondStarts) {
        SCOPED_TRACE(where ? where : "no runtime folder");
        handedOver.reset();
        const QString folder = home.filePath(QStringLiteral("рабочая папка %1").arg(++started));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QStringList arguments{QStringLiteral("--some-argument"),
                                    QStringLiteral("файл %1.txt").arg(started)};

        startSecondCopy(where, folder, arguments);

        ASSERT_TRUE(handedOver.has_value());
        EXPECT_EQ(handedOver->arguments.mid(1), arguments);
        EXPECT_EQ(QFileInfo(handedOver->arguments.value(0)).fileName(),
                  QStringLiteral("crm-veltan"));
        EXPECT_EQ(QDir(handedOver->workingDirectory).canonicalPath(), QDir(folder).canonicalPath());
    }
}

// A copy that crashed leaves its lock file and its channel behind; neither may stop the next
// start, and the lock goes with its holder however that ends.
TEST(SingleInstanceLock, LeftoversOfACrashedCopyNeverStopTheNextStart) {
    QTemporaryDir home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    const QString folder = home.filePath(QStringLiteral(".cache/") + veltan::app::identifier);
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile lock(QDir(folder).filePath(QStringLiteral("instance.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write("999999\ncrm-veltan\nsomewhere\n");
    lock.close();
    QFile channel(QDir(folder).filePath(QStringLiteral("instance.socket")));
    ASSERT_TRUE(channel.open(QIODevice::WriteOnly));
    channel.close();

    {
        auto first = std::make_unique<SingleInstance>(veltan::app::identifier);
        ASSERT_EQ(first->start({}, QDir::currentPath()), SingleInstance::Role::Primary)
            << first->errorString().toStdString();
        SingleInstance second(veltan::app::identifier);
        EXPECT_EQ(second.start({}, QDir::currentPath()), SingleInstance::Role::Secondary);
        first.reset();
        SingleInstance third(veltan::app::identifier);
        EXPECT_EQ(third.start({}, QDir::currentPath()), SingleInstance::Role::Primary)
            << third.errorString().toStdString();
    }
    qputenv("HOME", savedHome);
}

INSTANTIATE_TEST_SUITE_P(
    Environments, SingleInstanceTest,
    testing::Values(EnvironmentCase{"same_runtime_folder", "run-a", {"run-a"}},
                    // A desktop launch and shells with another runtime folder or none at all,
                    // one after another: each finds the running copy, none takes its place.
                    EnvironmentCase{"other_runtime_folders", "run-a", {"run-b", nullptr, "run-a"}},
                    EnvironmentCase{"running_without_runtime_folder", nullptr, {"run-a"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
