/*
 * Checks that DesktopSettings turns starting with the session on and off, and that
 * autostart::execArgument quotes a program path for a desktop entry. The switch lives in two
 * places, an ini store and a crm-veltan.desktop file, and the tests change them and then compare
 * both with what the object reports. Both sit in a temporary folder made anew for each test, so
 * building a second DesktopSettings on that folder plays the next run of the program.
 */
#include "AutostartEntry.h"
#include "DesktopSettings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::shell;

namespace {

struct ExecCase {
    const char* argument;
    const char* written;
};

class ExecArgument : public testing::TestWithParam<ExecCase> {};

TEST_P(ExecArgument, IsQuotedAsDesktopEntryFilesRequire) {
    EXPECT_EQ(autostart::execArgument(QString::fromUtf8(GetParam().argument)),
              QString::fromUtf8(GetParam().written));
}

// In characters rather than C++ escapes: one backslash in the path becomes four, a dollar sign or
// backtick gets two backslashes before it, and a space only brings the surrounding quotes. A
// percent sign is doubled without quotes, and a path with a line break gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecArgument,
    testing::Values(ExecCase{"/usr/bin/crm-veltan", "/usr/bin/crm-veltan"},
                    ExecCase{"/opt/Мои программы/crm-veltan", "\"/opt/Мои программы/crm-veltan\""},
                    // A quoted backslash is escaped, then escaped again as a string value.
                    ExecCase{"/opt/a\\b", "\"/opt/a\\\\\\\\b\""},
                    ExecCase{"/opt/$HOME/`x`", "\"/opt/\\\\$HOME/\\\\`x\\\\`\""},
                    ExecCase{"/opt/100%/crm", "/opt/100%%/crm"}, ExecCase{"/opt/two\nlines", ""}));

class Autostart : public testing::Test {
protected:
    // The autostart folder is only named here, not created, so switching on has to create it.
    DesktopSettings::Options options(const QString& executable = "/usr/bin/crm-veltan") {
        DesktopSettings::Options options;
        options.settings =
            std::make_unique<QSettings>(m_folder.filePath("settings.ini"), QSettings::IniFormat);
        options.autostartFolder = m_folder.filePath("autostart");
        options.executable = executable;
        return options;
    }
    QString entryPath() const { return m_folder.filePath("autostart/crm-veltan.desktop"); }

    QTemporaryDir m_folder;
};

TEST_F(Autostart, TurningItOnWritesTheEntryThatStartsInTheTrayAndOffRemovesIt) {
    DesktopSettings settings(options("/opt/veltan/crm-veltan"), nullptr);
    EXPECT_FALSE(settings.startWithSession());

    settings.setStartWithSession(true);
    QFile entry(entryPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
    // The line breaks in the pattern pin the whole line: nothing may stand before Exec or after
    // --minimized.
    EXPECT_TRUE(text.contains("\nExec=/opt/veltan/crm-veltan --minimized\n"));
    EXPECT_TRUE(text.contains("\nType=Application\n"));
    EXPECT_TRUE(text.contains("\nIcon=com.veltan.crm\n"));
    EXPECT_TRUE(settings.startWithSession());

    // Another run reads the same state from the store and the entry.
    DesktopSettings again(options(), nullptr);
    // This object was given another executable than the one in the entry, and the switch still
    // reads as on.
    EXPECT_TRUE(again.startWithSession());
    again.setStartWithSession(false);
    EXPECT_FALSE(QFile::exists(entryPath()));
    EXPECT_FALSE(again.startWithSession());
    EXPECT_FALSE(QSettings(m_folder.filePath("settings.ini"), QSettings::IniFormat)
                     .value("desktop/startWithSession")
                     .toBool());
}

TEST_F(Autostart, AnEntryRemovedByTheDesktopIsOffAtTheNextStart) {
    {
        // The inner block ends this object before the entry is removed, so the next one can only
        // know what was stored.
        DesktopSettings settings(options(), nullptr);
        settings.setStartWithSession(true);
    }
    // Succeeds only if the entry had really been written.
    ASSERT_TRUE(QFile::remove(entryPath()));
    DesktopSettings settings(options(), nullptr);
    EXPECT_FALSE(settings.startWithSession());
    EXPECT_FALSE(QSettings(m_folder.filePath("settings.ini"), QSettings::IniFormat)
                     .value("desktop/startWithSession")
                     .toBool());
}

TEST_F(Autostart, AFolderThatCannotBeWrittenIsReportedAndTheSwitchStaysOff) {
    // A file where the autostart folder should be.
    QFile blocker(m_folder.filePath("autostart"));
    // With a plain file at that path no folder can be made there, whatever rights the test runs
    // with.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    DesktopSettings settings(options(), nullptr);
    QSignalSpy failed(&settings, &DesktopSettings::autostartFailed);
    QSignalSpy changed(&settings, &DesktopSettings::changed);

    settings.setStartWithSession(true);
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(changed.count(), 1); // the switch reads the state back
    EXPECT_FALSE(settings.startWithSession());
}

TEST_F(Autostart, OtherSettingsKeepTheirDefaultsUntilChangedAndSurviveARestart) {
    {
        DesktopSettings settings(options(), nullptr);
        EXPECT_FALSE(settings.keepInTray());
        EXPECT_TRUE(settings.notifyPublications());
        // Both values are moved away from their defaults, so a lost write would show after the
        // restart.
        settings.setKeepInTray(true);
        settings.setNotifyPublications(false);
    }
    DesktopSettings settings(options(), nullptr);
    EXPECT_TRUE(settings.keepInTray());
    EXPECT_FALSE(settings.notifyPublications());
}

} // namespace
