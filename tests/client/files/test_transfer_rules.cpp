// The rules around transfers and the client's own file chooser that need no portal: what is
// refused before an upload is sent, the words for a download that could not be written, the
// clean-up of leftover part files by their age, the chooser's filters, and how rows are chosen
// with the mouse and the keyboard.
#include "DownloadErrorText.h"
#include "DownloadTarget.h"
#include "FolderBrowser.h"
#include "NameFilters.h"
#include "PartFileSweep.h"
#include "UploadParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::files;

namespace {

// Gives fixed input to the parts of the transfer code that work without a portal and compares
// their answers: part sizes and a limit, errno values, file names with set ages, filter strings,
// and clicks and keys on a small folder. Time and limits are passed in as arguments, so the
// results do not depend on the clock or on a server. The chooser tests share a fixture that fills
// a temporary folder before the browser opens it, and they address its entries by row, so the sort
// order checked first is what the later row numbers rest on.
constexpr qint64 MiB = 1024 * 1024;

// The data really has this size, so tests near a limit of 50 MiB hold that much in memory.
MultipartPart sized(qint64 bytes) {
    MultipartPart part;
    part.name = "files";
    part.fileName = QStringLiteral("f.bin");
    part.data = QByteArray(bytes, 'x');
    return part;
}

TEST(UploadRefusal, NamesTheLimitForAFileOverItAndForFilesOverItTogether) {
    const QList<MultipartPart> oneBig{sized(3 * MiB)};
    // Each half fits a limit of 2 MiB alone. Together they are exactly 2 MiB of data, which is
    // refused as well, because the framing comes on top.
    const QList<MultipartPart> twoHalves{sized(MiB), sized(MiB)};
    EXPECT_EQ(uploadRefusal(oneBig, 2 * MiB), QStringLiteral("Файл больше допустимых 2 МБ"));
    EXPECT_EQ(uploadRefusal(twoHalves, 2 * MiB),
              QStringLiteral("Файлы вместе больше допустимых 2 МБ"));
    EXPECT_EQ(uploadRefusal(twoHalves, 3 * MiB), std::nullopt);
    EXPECT_EQ(uploadRefusal(oneBig, 0), std::nullopt) << "an unknown limit refuses nothing";
    // A file right at the limit would not fit with its framing: the portal would answer 413.
    EXPECT_NE(uploadRefusal({sized(50 * MiB)}, 50 * MiB), std::nullopt);
    // 52428800 - 4096 = 52424704 bytes of data: the 4096 bytes left are enough room for the
    // framing of one file.
    EXPECT_EQ(uploadRefusal({sized(50 * MiB - 4096)}, 50 * MiB), std::nullopt);
}

TEST(WriteFailureText, NamesAFullDiskAndARefusedFolder) {
    EXPECT_EQ(writeFailureText(ENOSPC), QStringLiteral("Недостаточно места на диске"));
    EXPECT_EQ(writeFailureText(EACCES), QStringLiteral("Нет доступа к папке Загрузки"));
    // A read-only file system gets the same words as a missing permission.
    EXPECT_EQ(writeFailureText(EROFS), QStringLiteral("Нет доступа к папке Загрузки"));
    EXPECT_EQ(writeFailureText(EIO), QStringLiteral("Ошибка при скачивании"));
    // Zero means that no reason was recorded, and it falls to the general text like any other
    // unlisted error.
    EXPECT_EQ(writeFailureText(0), QStringLiteral("Ошибка при скачивании"));
}

TEST(DownloadTarget, AFullDiskIsToldByItsReason) {
    // /dev/full takes no byte: as a disk with no room left.
    if (!QFile::exists(QStringLiteral("/dev/full"))) {
        GTEST_SKIP() << "no /dev/full here";
    }
    QFile full(QStringLiteral("/dev/full"));
    // Unbuffered, so that the write reaches the device at once. With a buffer the three bytes
    // would be accepted and the error would come only at the flush.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Cleared first, so that an older error cannot pass for the result of this write.
    errno = 0;
    EXPECT_NE(full.write("abc", 3), 3);
    EXPECT_EQ(writeFailureText(errno), QStringLiteral("Недостаточно места на диске"));
}

TEST(PartFileSweep, RemovesOnlyOurPartFilesOlderThanADay) {
    QTemporaryDir downloads;
    // A fixed moment that is handed to the sweep, so the ages below are exact on any day the test
    // runs.
    const QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);
    const auto make = [&](const QString& name, const QDateTime& modified) {
        QFile file(QDir(downloads.path()).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("part");
        file.flush(); // a later flush would make it new again
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    make(QStringLiteral(".crm-veltan-0123456789abcdef.part"), now.addDays(-2));
    // One hour old, so the first sweep keeps it. The second sweep gets a time one day later, when
    // it is 25 hours old, and removes it.
    make(QStringLiteral(".crm-veltan-fedcba9876543210.part"), now.addSecs(-3600));
    // Old enough, but each of these three lacks a part of the name pattern: the prefix here, the
    // suffix in the next, both in the last. Age alone must not remove a user's file.
    make(QStringLiteral("report.part"), now.addDays(-30));
    make(QStringLiteral(".crm-veltan-notes.txt"), now.addDays(-30));
    make(QStringLiteral("Отчёт.pdf"), now.addDays(-30));

    EXPECT_EQ(sweepLeftoverParts(downloads.path(), now), 1);

    // Hidden files have to be asked for, as the part files' names begin with a dot.
    EXPECT_EQ(QDir(downloads.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral(".crm-veltan-fedcba9876543210.part"),
                           QStringLiteral(".crm-veltan-notes.txt"), QStringLiteral("report.part"),
                           QStringLiteral("Отчёт.pdf")}));
    // A day later the younger one is a leftover too.
    EXPECT_EQ(sweepLeftoverParts(downloads.path(), now.addDays(1)), 1);
}

TEST(NameFilters, ReadLabelsAndPatternsAsCallersWriteThem) {
    const QList<NameFilter> filters =
        parseNameFilters({QStringLiteral("Изображения (*.png *.JPG)"), QStringLiteral("*.txt"),
                          QStringLiteral("Все (*)")});
    ASSERT_EQ(filters.size(), 3);
    // The label loses its brackets and the space before them, while the patterns keep their case.
    EXPECT_EQ(filters[0], (NameFilter{QStringLiteral("Изображения"),
                                      {QStringLiteral("*.png"), QStringLiteral("*.JPG")}}));
    EXPECT_EQ(filters[1].patterns, QStringList{QStringLiteral("*.txt")});
    // A lone star becomes an empty pattern list, which lets every name through.
    EXPECT_TRUE(filters[2].patterns.isEmpty());
    // Case is ignored in both directions: *.JPG takes .jpg, and *.png takes .PNG below.
    EXPECT_TRUE(matchesNameFilter(filters[0], QStringLiteral("Фото.jpg")));
    EXPECT_TRUE(matchesNameFilter(filters[0], QStringLiteral("a.PNG")));
    // A pattern has to cover the whole name, so .png in the middle is not enough.
    EXPECT_FALSE(matchesNameFilter(filters[0], QStringLiteral("a.png.txt")));
    EXPECT_TRUE(matchesNameFilter(filters[2], QStringLiteral("anything")));
}

class ChooserFolder : public testing::Test {
protected:
    void SetUp() override {
        QDir dir(folder.path());
        dir.mkdir(QStringLiteral("Папка"));
        // Created in an order unlike the expected one, with a2 and a10 to tell numeric order from
        // plain text order, and one hidden file that must stay out.
        for (const char* name : {"b.txt", "a10.txt", "a2.txt", "photo.png", ".hidden.txt"}) {
            QFile file(dir.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        browser.setMultiple(true);
        ASSERT_TRUE(browser.open(folder.path()));
    }

    QStringList names() const {
        QStringList shown;
        for (int row = 0; row < browser.rowCount(); ++row) {
            shown.append(browser.index(row).data(FolderBrowser::NameRole).toString());
        }
        return shown;
    }
    // Takes the choice as the dialog would, which is why it is not const. The choice stays in
    // place afterwards: a test can take b.txt, add photo.png and then get both.
    QStringList chosen() {
        QStringList files;
        for (const QUrl& url : browser.takeChoice()) {
            files.append(url.fileName());
        }
        return files;
    }

    // Declared before the browser, so the folder is removed only after the browser is gone.
    QTemporaryDir folder;
    FolderBrowser browser;
};

TEST_F(ChooserFolder, ListsFoldersFirstThenFilesInReadingOrderWithoutHiddenOnes) {
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Папка"), QStringLiteral("a2.txt"),
                                    QStringLiteral("a10.txt"), QStringLiteral("b.txt"),
                                    QStringLiteral("photo.png")}));
    browser.setNameFilters({QStringLiteral("Изображения (*.png *.jpg)")});
    // A filter applies to files only, since the folder must stay reachable.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Папка"), QStringLiteral("photo.png")}));
    EXPECT_EQ(browser.filterLabel(), QStringLiteral("Изображения"));
    // Entry 0 is the one filter given above. The browser itself adds the entry for all files after
    // it.
    browser.setFilterIndex(1);
    EXPECT_EQ(browser.filterLabel(), QStringLiteral("Все файлы"));
    // One folder and four files, with the hidden one left out again.
    EXPECT_EQ(browser.count(), 5);
}

TEST_F(ChooserFolder, ChoosesLikeADesktopWithMouseAndKeys) {
    // Rows: 0 Папка, 1 a2, 2 a10, 3 b, 4 photo.
    browser.choose(1, Qt::NoModifier);
    browser.choose(3, Qt::ControlModifier);
    EXPECT_EQ(browser.chosenCount(), 2);
    browser.choose(3, Qt::ControlModifier);
    EXPECT_EQ(browser.chosenCount(), 1) << "Ctrl+click takes a chosen row out again";
    // Shift takes the run from the row last clicked.
    browser.choose(4, Qt::ShiftModifier);
    // The run starts at row 3, although that row had just been taken out, and it replaces the
    // earlier choice: rows 3 and 4 are in, row 1 is not.
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("photo.png")}));
    browser.choose(1, Qt::NoModifier);
    browser.choose(4, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("a2.txt"), QStringLiteral("a10.txt"),
                                     QStringLiteral("b.txt"), QStringLiteral("photo.png")}));

    // Keyboard: Down chooses one, Shift+Down takes a run, Ctrl+Down only moves, Ctrl+Space adds.
    browser.choose(1, Qt::NoModifier);
    browser.move(1, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("a2.txt"), QStringLiteral("a10.txt")}));
    browser.move(1, Qt::NoModifier);
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("b.txt")});
    // Moves from row 3 to row 4 and leaves b.txt chosen, so the toggle that follows adds to it.
    browser.move(1, Qt::ControlModifier);
    browser.toggleCurrent(Qt::ControlModifier);
    EXPECT_EQ(chosen(), (QStringList{QStringLiteral("b.txt"), QStringLiteral("photo.png")}));
    // With -1 the current choice is meant and not a given row. True says that files are ready to
    // be taken, false that a folder was opened instead.
    EXPECT_TRUE(browser.activate(-1)) << "Enter takes the chosen files";

    // One at a time: modifiers choose a single file.
    browser.setMultiple(false);
    browser.choose(1, Qt::NoModifier);
    browser.choose(3, Qt::ControlModifier);
    // Steps from row 3 to row 4, and the choice moves along instead of growing into a run.
    browser.move(1, Qt::ShiftModifier);
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("photo.png")});
}

TEST_F(ChooserFolder, EnterOpensAFolderAndTheLastChoiceIsWhereTheNextStarts) {
    browser.choose(0, Qt::NoModifier);
    EXPECT_FALSE(browser.activate(-1)) << "a chosen folder opens, it is never the choice";
    EXPECT_EQ(QDir(browser.folder()).dirName(), QStringLiteral("Папка"));
    EXPECT_TRUE(browser.canGoUp());
    ASSERT_TRUE(browser.goUp());
    EXPECT_EQ(browser.current(), 0) << "the folder just left has the keyboard";
    EXPECT_TRUE(chosen().isEmpty()) << "folders are never handed out";

    browser.choose(3, Qt::NoModifier);
    EXPECT_EQ(chosen(), QStringList{QStringLiteral("b.txt")});
    // Asked of the class and not of this browser, so the folder is remembered beyond one chooser.
    // Comparing as QDir lets two spellings of the same path count as equal.
    EXPECT_EQ(QDir(FolderBrowser::startFolder()), QDir(folder.path()));
}

} // namespace
