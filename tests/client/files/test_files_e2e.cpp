// The files screen's C++ against a real veltan-portal, with a temporary Downloads folder: one
// upload request for three files, the list and its totals, the extension filter, downloads under
// the portal's name with the exact bytes and never over an existing file, the portal's error
// text, a row dragged out of the window, and deletion.
#include "FileDownload.h"
#include "FileLibrary.h"
#include "FileSizeText.h"
#include "PortalClient.h"
#include "PortalSuite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::files;

namespace {

// Each test signs a client in, builds a FileLibrary on that client's session, queries and
// notifications, and drives it as the screen would. The answers come through the event loop, so a
// test starts an action and then waits on the library's state or on a signal before it checks
// anything. The outcome is read from several sides: the library's own list, the requests recorded
// by the client's network, the notifications shown, and the files on disk. The helpers keep an
// order the tests rely on: sign in first, then the library, then a loaded list, then the action.
class FilesEndToEnd : public PortalSuite {
protected:
    // A failed ASSERT leaves only this helper, and the calling test goes on. The same holds for
    // upload() below.
    void signIn(const QString& role) { ASSERT_TRUE(client.signIn(*portal, role)); }

    // The frame holds plain pointers into the client, so the client must outlive the library. A
    // library local to a test body meets this, as the fixture's members are destroyed after the
    // body ends.
    FileLibrary::Frame frame() {
        return {&client.access.queries(),
                &client.access.session(),
                {&client.access.clients(), &client.notifications, &client.shell}};
    }

    // The file is closed when this returns, so its bytes are on disk before an upload reads them.
    // Writing the same name again replaces the earlier content.
    QUrl localFile(const QString& name, const QByteArray& bytes) {
        QFile file(chosen.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QUrl::fromLocalFile(file.fileName());
    }

    // Uploads the files and waits until the list shows them.
    void upload(FileLibrary& library, const QList<QUrl>& files) {
        ASSERT_TRUE(waitUntil([&] { return library.hasList(); }));
        // Counted only once the first list is there. On a portal that already holds 2 files, a
        // count taken too early would be 0, and after one upload the wait would look for 1 file
        // while the list shows 3.
        const qsizetype before = library.files().size();
        library.upload(files);
        ASSERT_TRUE(waitUntil([&] { return library.files().size() == before + files.size(); }));
    }

    // The first record with this title, or null. It points into the library's list, so a test that
    // goes on to change or reload the list copies the id out first.
    const FileRecord* find(const FileLibrary& library, const QString& title) {
        for (const FileRecord& file : library.files()) {
            if (file.title == title) {
                return &file;
            }
        }
        return nullptr;
    }

    // Downloads and waits for the end; the saved path, empty on failure.
    QString download(FileLibrary& library, const QString& fileId) {
        // The spy stands before the download starts, so that the signal cannot be missed.
        QSignalSpy finished(&library, &FileLibrary::downloadFinished);
        library.download(fileId);
        // EXPECT and not ASSERT: the latter returns without a value, which does not compile in a
        // function that returns a string.
        EXPECT_TRUE(waitUntil([&] { return finished.size() == 1; }));
        return finished.isEmpty() ? QString() : finished.first().first().toString();
    }

    // Hidden and system files are listed too, so a leftover part file with a leading dot would
    // show up in the comparisons.
    QStringList downloadsContent() const {
        return QDir(client.shell.downloadsFolder())
            .entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    PortalClient client;
    QTemporaryDir chosen;
};

const QString cyrillicName = QStringLiteral("Отчёт за март.pdf");
// A run of 0xE2 is not valid UTF-8, so a body that passed through a text conversion on its way
// would come back changed.
const QByteArray reportBytes = QByteArray("%PDF-1.4\n") + QByteArray(70000, '\xE2') + "\r\n\0end";

TEST_F(FilesEndToEnd, UploadsThreeFilesInOneRequestListsThemAndFiltersByExtension) {
    signIn(QStringLiteral("MANAGER"));
    FileLibrary library(frame());
    ASSERT_TRUE(waitUntil([&] { return library.hasList(); }));
    // The list need not start empty, so the counts below are relative to this one.
    const qsizetype before = library.files().size();

    upload(library,
           {localFile(cyrillicName, reportBytes), localFile(QStringLiteral("plan.PDF"), "plan"),
            localFile(QStringLiteral("notes.txt"), "notes")});

    const auto uploads = client.network.sentTo(QStringLiteral("/api/files/upload"));
    // One request for the three files, each of them a part of its own under the repeated field
    // name "files".
    ASSERT_EQ(uploads.size(), 1);
    EXPECT_EQ(uploads[0].body.count("name=\"files\""), 3);
    EXPECT_TRUE(client.notified.contains(QStringLiteral("success: Файлы успешно загружены")));
    EXPECT_EQ(library.fileCount(), QString::number(before + 3));
    // Summed over the whole list, files from before this upload included, because the shown total
    // covers them too.
    qint64 total = 0;
    for (const FileRecord& file : library.files()) {
        total += file.size;
    }
    EXPECT_EQ(library.totalSize(), fileSizeText(total));
    const FileRecord* report = find(library, cyrillicName);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->size, reportBytes.size());
    EXPECT_EQ(report->uploaderId, client.access.session().id());

    // pdf and PDF are one option, and both pass it.
    EXPECT_EQ(library.extensionOptions()->choices().count(Choice{"PDF", "PDF"}), 1);
    library.setExtension(QStringLiteral("PDF"));
    library.setSearchText(QString());
    // The filter's effect is read from the rows model. The titles are checked one by one and not
    // as a whole list, as other PDF files may be present.
    QStringList shown;
    for (int row = 0; row < library.rows()->rowCount(); ++row) {
        shown.append(library.rows()->index(row).data(FilesModel::TitleRole).toString());
    }
    EXPECT_TRUE(shown.contains(cyrillicName));
    EXPECT_TRUE(shown.contains(QStringLiteral("plan.PDF")));
    EXPECT_FALSE(shown.contains(QStringLiteral("notes.txt")));
    EXPECT_EQ(library.extensionLabel(), QStringLiteral("PDF"));
    // The own files show "Вы" as uploader.
    EXPECT_EQ(library.rows()->index(0).data(FilesModel::UploaderRole).toString(),
              QStringLiteral("Вы"));
}

TEST_F(FilesEndToEnd, DownloadsTheExactBytesUnderTheCyrillicNameAndNeverOverwrites) {
    signIn(QStringLiteral("EMPLOYEE"));
    FileLibrary library(frame());
    upload(library, {localFile(cyrillicName, reportBytes)});
    const FileRecord* report = find(library, cyrillicName);
    ASSERT_NE(report, nullptr);
    const QString id = report->id;

    const QString first = download(library, id);
    // Started only after the first has ended, so the name is already taken and the number goes in
    // before the extension.
    const QString second = download(library, id);

    const QDir downloads(client.shell.downloadsFolder());
    EXPECT_EQ(first, downloads.filePath(cyrillicName));
    EXPECT_EQ(second, downloads.filePath(QStringLiteral("Отчёт за март (1).pdf")));
    for (const QString& path : {first, second}) {
        QFile saved(path);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << path.toStdString();
        EXPECT_EQ(saved.readAll(), reportBytes);
    }
    // The numbered copy sorts first: after the common beginning a space (0x20) comes before a dot
    // (0x2E).
    EXPECT_EQ(downloadsContent(),
              (QStringList{QStringLiteral("Отчёт за март (1).pdf"), cyrillicName}))
        << "no temporary file is left";
    EXPECT_EQ(client.notified.count(QStringLiteral("success: ") + FileDownload::savedText), 2);

    // The notification's click opens the Downloads folder, not the file.
    client.notifications.activate(
        client.notifications.index(0).data(Notifications::IdRole).toInt());
    ASSERT_FALSE(client.opened.isEmpty());
    EXPECT_EQ(client.opened.last(), QUrl::fromLocalFile(downloads.absolutePath()));
}

TEST_F(FilesEndToEnd, ARowDraggedOutCarriesALocalCopyFetchedOnceAndNotADownload) {
    signIn(QStringLiteral("EMPLOYEE"));
    FileLibrary library(frame());
    upload(library, {localFile(cyrillicName, reportBytes)});
    const QString id = find(library, cyrillicName)->id;
    // Taken after the upload, whose own success message must not count as one from the drag.
    const qsizetype shownBefore = client.notified.size();
    QSignalSpy ready(&library, &FileLibrary::dragOutReady);

    library.prepareDragOut(id);
    library.prepareDragOut(id); // a second drag while the first copy comes fetches nothing more
    // Checked before the event loop runs again, so the first copy is still under way and a second
    // fetch would make a second row.
    EXPECT_EQ(library.downloads()->rowCount(), 1) << "the copy shows among the transfers";
    ASSERT_TRUE(waitUntil([&] { return ready.size() == 1; }));
    EXPECT_EQ(ready.first().at(0).toString(), id);
    const QString copy = ready.first().at(1).toUrl().toLocalFile();
    EXPECT_EQ(QFileInfo(copy).fileName(), cyrillicName);
    QFile saved(copy);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), reportBytes);

    // The next drag of the same row starts at once, from the same copy.
    library.prepareDragOut(id);
    // No wait here: with the copy at hand the signal comes from within the call itself.
    ASSERT_EQ(ready.size(), 2);
    EXPECT_EQ(ready.last().at(1).toUrl().toLocalFile(), copy);
    // One request for three calls of prepareDragOut.
    EXPECT_EQ(client.network.sentTo(QStringLiteral("/api/files/download/") + id).size(), 1);
    EXPECT_TRUE(downloadsContent().isEmpty()) << "the Downloads folder is not touched";
    EXPECT_EQ(client.notified.size(), shownBefore) << "no download was asked for";
}

TEST_F(FilesEndToEnd, AFailedDownloadShowsThePortalsMessageAndLeavesNothing) {
    signIn(QStringLiteral("EMPLOYEE"));
    FileLibrary library(frame());

    // A failed download must still emit its end, with an empty path, or the helper would wait in
    // vain.
    EXPECT_EQ(download(library, QStringLiteral("no-such-file")), QString());

    ASSERT_FALSE(client.notified.isEmpty());
    EXPECT_TRUE(client.notified.last().startsWith(QStringLiteral("error: ")));
    // This is the client's general text for a failure without a better reason, so seeing it would
    // mean that the portal's message was lost.
    EXPECT_NE(client.notified.last(), QStringLiteral("error: Ошибка при скачивании"))
        << "the portal's own message is shown";
    EXPECT_TRUE(downloadsContent().isEmpty());
}

TEST_F(FilesEndToEnd, ADownloadEndingAfterTheScreenIsGoneIsSavedWithoutANotification) {
    signIn(QStringLiteral("EMPLOYEE"));
    // Held by pointer so that the test can destroy it while the download runs.
    auto library = std::make_unique<FileLibrary>(frame());
    upload(*library, {localFile(QStringLiteral("late.txt"), "late")});
    const QString id = find(*library, QStringLiteral("late.txt"))->id;
    const qsizetype shownBefore = client.notified.size();

    library->download(id);
    // The event loop has not run since the start, so the answer cannot have been handled yet.
    library.reset();

    // The whole folder is compared, so a part file under another name, alone or beside the result,
    // keeps the wait going.
    ASSERT_TRUE(
        waitUntil([&] { return downloadsContent() == QStringList{QStringLiteral("late.txt")}; }));
    // A missing notification cannot be waited for, so a late one gets a short time to appear.
    QTest::qWait(50);
    EXPECT_EQ(client.notified.size(), shownBefore);
}

TEST_F(FilesEndToEnd, DeletesAfterConfirmationAndRefusesOthersFilesToEmployees) {
    signIn(QStringLiteral("ADMIN"));
    FileLibrary admins(frame());
    upload(admins, {localFile(QStringLiteral("admins.txt"), "a")});
    // The id is copied, as it is used after another user has signed in on the same client.
    const QString adminsFile = find(admins, QStringLiteral("admins.txt"))->id;

    // An employee may not delete the administrator's file: the fixed text, nothing changes.
    client.access.session().logout();
    signIn(QStringLiteral("EMPLOYEE"));
    {
        FileLibrary library(frame());
        // Waits for the record itself, since the employee's list has to be loaded before the file
        // can be asked about.
        ASSERT_TRUE(
            waitUntil([&] { return find(library, QStringLiteral("admins.txt")) != nullptr; }));
        library.askDelete(adminsFile);
        library.confirmDelete();
        // Deletion takes two steps: askDelete opens the question and confirmDelete sends the
        // request. The flag is up at once, before any answer.
        EXPECT_TRUE(library.deleting());
        // The question closes on a refusal as well, so this wait ends for either outcome and the
        // text below tells which it was.
        ASSERT_TRUE(waitUntil([&] { return !library.deleteAsked(); }));
        EXPECT_EQ(client.notified.last(), QStringLiteral("error: Ошибка при удалении"));
        EXPECT_NE(find(library, QStringLiteral("admins.txt")), nullptr);

        // Their own file goes, and the list is fetched again.
        upload(library, {localFile(QStringLiteral("mine.txt"), "m")});
        library.askDelete(find(library, QStringLiteral("mine.txt"))->id);
        library.confirmDelete();
        ASSERT_TRUE(
            waitUntil([&] { return find(library, QStringLiteral("mine.txt")) == nullptr; }));
        EXPECT_TRUE(client.notified.contains(QStringLiteral("success: Файл удален")));
        EXPECT_FALSE(library.deleteAsked());
    }
}

} // namespace
