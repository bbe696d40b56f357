/*
 * Exercises the three ways ShellOperations reaches the system: opening an address, opening a path
 * and saving bytes to the downloads folder. Openings go to an injected callback that records the
 * URL and gives a chosen answer, so nothing is launched. Saving works on real files in a temporary
 * folder that disappears with the fixture. Errors come back as text throughout, and an empty text
 * means success.
 */
#include "ShellOperations.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::shell;

namespace {

struct OpenerSpy {
    QList<QUrl> opened;
    // Read when the opener runs, not when it is made, so a test may change it at any moment before
    // the call.
    bool answer = true;
    // The returned callback keeps a pointer to this spy, so the spy must outlive the
    // ShellOperations that holds it; the tests declare the spy first for that reason.
    ShellOperations::Opener opener() {
        return [this](const QUrl& url) {
            opened.append(url);
            return answer;
        };
    }
};

struct AddressCase {
    const char* address;
    bool allowed;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const AddressCase& c, std::ostream* os) {
    *os << c.address;
}

class OpenAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(OpenAddress, OpensOnlyAllowedSchemes) {
    OpenerSpy spy;
    ShellOperations shell(spy.opener(), QDir::tempPath());
    const QString error = shell.openAddress(QString::fromUtf8(GetParam().address));
    EXPECT_EQ(error.isEmpty(), GetParam().allowed) << error.toStdString();
    // A refused address must not only yield an error but also never get as far as the opener.
    EXPECT_EQ(spy.opened.size(), GetParam().allowed ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenAddress,
    ::testing::Values(
        AddressCase{"https://example.org/a?b=c", true}, AddressCase{"http://127.0.0.1:8080", true},
        AddressCase{"mailto:info@example.org", true}, AddressCase{"tel:+74950000000", true},
        AddressCase{"ftp://example.org/file", false}, AddressCase{"file:///etc/passwd", false},
        AddressCase{"javascript:alert(1)", false},
        // Schemes are case-insensitive (RFC 3986).
        AddressCase{"HTTPS://example.org", true}, AddressCase{"HTTP://example.org/a", true},
        AddressCase{"MailTo:info@example.org", true}, AddressCase{"HTTPS://", false},
        AddressCase{"FTP://example.org", false}, AddressCase{"https://", false},
        AddressCase{"/main", false}, AddressCase{"", false},
        AddressCase{" https://example.org", false}));

TEST(OpenPath, OpensAbsolutePathsOnly) {
    OpenerSpy spy;
    ShellOperations shell(spy.opener(), QDir::tempPath());
    EXPECT_TRUE(shell.openPath(QDir::tempPath()).isEmpty());
    EXPECT_FALSE(shell.openPath(QStringLiteral("relative/file.txt")).isEmpty());
    EXPECT_FALSE(shell.openPath(QString()).isEmpty());
    ASSERT_EQ(spy.opened.size(), 1);
    // The opener takes URLs, so the local path has to arrive in its file form.
    EXPECT_EQ(spy.opened.front(), QUrl::fromLocalFile(QDir::tempPath()));
}

TEST(OpenAddress, ReportsWhenTheSystemFailsToOpen) {
    OpenerSpy spy;
    // The address itself is allowed, so the error can come only from the opener's refusal.
    spy.answer = false;
    ShellOperations shell(spy.opener(), QDir::tempPath());
    EXPECT_FALSE(shell.openAddress(QStringLiteral("https://example.org")).isEmpty());
}

class SaveToDownloads : public ::testing::Test {
protected:
    // Must stay above shell, whose initializer calls downloads() and so needs this folder to exist
    // already.
    QTemporaryDir root;
    // Only names the folder; the fixture doesn't create it, which leaves that to the first save.
    QString downloads() const { return root.filePath(QStringLiteral("Загрузки")); }
    ShellOperations shell{[](const QUrl&) { return true; }, downloads()};

    // Lists what lies beside the downloads folder in the temporary root, where a name with a
    // single ".." would land.
    QStringList entriesOutsideDownloads() const {
        QStringList outside = QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        outside.removeAll(QStringLiteral("Загрузки"));
        return outside;
    }
};

TEST_F(SaveToDownloads, CreatesTheFolderAndWritesTheBytes) {
    const auto result = shell.saveToDownloads(QStringLiteral("Иванов.vcf"), "BEGIN:VCARD");
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.path, QDir(downloads()).filePath(QStringLiteral("Иванов.vcf")));
    QFile file(result.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("BEGIN:VCARD"));
}

TEST_F(SaveToDownloads, NeverOverwritesAnExistingFile) {
    // The counter goes before the extension and grows with each clash: "report.pdf", "report
    // (1).pdf", "report (2).pdf".
    const auto first = shell.saveToDownloads(QStringLiteral("report.pdf"), "one");
    const auto second = shell.saveToDownloads(QStringLiteral("report.pdf"), "two");
    const auto third = shell.saveToDownloads(QStringLiteral("report.pdf"), "three");
    EXPECT_TRUE(first.path.endsWith(QStringLiteral("/report.pdf")));
    EXPECT_TRUE(second.path.endsWith(QStringLiteral("/report (1).pdf")));
    EXPECT_TRUE(third.path.endsWith(QStringLiteral("/report (2).pdf")));
    QFile original(first.path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), QByteArray("one"));
}

TEST_F(SaveToDownloads, HostileNamesStayInsideTheFolder) {
    // Both slash styles, absolute paths and a bare ".." are covered. Such names are not refused:
    // each save must succeed under some name inside the folder.
    for (const char* name :
         {"../escape.txt", "../../escape.txt", "..\\escape.txt", "/tmp/escape.txt", "..",
          "sub/dir/../../../escape.txt", "C:\\escape.txt"}) {
        const auto result = shell.saveToDownloads(QString::fromUtf8(name), "x");
        ASSERT_TRUE(result.error.isEmpty()) << name;
        // absolutePath() of a file is its parent folder, so equality also rules out a subfolder
        // such as "sub".
        EXPECT_EQ(QFileInfo(result.path).absolutePath(), QDir(downloads()).absolutePath()) << name;
    }
    EXPECT_TRUE(entriesOutsideDownloads().isEmpty())
        << entriesOutsideDownloads().join(',').toStdString();
}

} // namespace
