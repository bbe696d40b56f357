// Two real copies of the client: the second must hand over and leave, the first must stay.
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Lock and channel live in the runtime and temporary folders; private ones keep the test away
// from a copy a developer may have open.
QProcessEnvironment isolatedEnvironment(const QString& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    env.insert(QStringLiteral("TMPDIR"), folder);
    env.insert(QStringLiteral("HOME"), folder);
    return env;
}

bool channelIsOpen(const QString& folder) {
    const QString channel = folder + QStringLiteral("/com.veltan.crm-") + QString::number(getuid());
    QLocalSocket probe;
    probe.connectToServer(channel);
    return probe.waitForConnected(100);
}

TEST(SingleInstance, SecondStartHandsOverAndExitsZero) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    chmod(folder.path().toLocal8Bit().constData(), 0700);

    QProcess first;
    first.setProcessEnvironment(isolatedEnvironment(folder.path()));
    first.start(QStringLiteral(VELTAN_CLIENT_BINARY), {});
    ASSERT_TRUE(first.waitForStarted());

    QElapsedTimer waited;
    waited.start();
    while (!channelIsOpen(folder.path()) && waited.elapsed() < 20000) {
        QThread::msleep(50);
    }
    ASSERT_TRUE(channelIsOpen(folder.path())) << first.readAllStandardError().toStdString();

    QProcess second;
    second.setProcessEnvironment(isolatedEnvironment(folder.path()));
    QElapsedTimer secondRun;
    secondRun.start();
    second.start(QStringLiteral(VELTAN_CLIENT_BINARY), {QStringLiteral("--some-argument")});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LT(secondRun.elapsed(), 5000);

    // The first copy survives the hand-over.
    QThread::msleep(300);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    first.waitForFinished(5000);
}

} // namespace
