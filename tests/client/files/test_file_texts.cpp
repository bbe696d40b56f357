// The pure rules of the files screen: size text, the name a download answer gives, the error
// text of a failed download, and what the filters let through.
#include "ContentDisposition.h"
#include "DownloadErrorText.h"
#include "FileFilter.h"
#include "FileRecord.h"
#include "FileSizeText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace veltan::session;
using namespace veltan::files;

namespace {

// Checks plain functions by value, with no window, network or bus. Size texts, header names, error
// texts and filters run as tables: a struct holds one input with its expected result, and a TEST_P
// body compares the two, so a new case is a new row. Record parsing, uploader texts, filters and
// the extension list share sampleFiles(), whose order matters because the expected filter results
// are positions in it.
struct SizeCase {
    qint64 bytes;
    const char* text;
};

class FileSizeTextTable : public testing::TestWithParam<SizeCase> {};

// The unit comes from the byte count, not from the rounded number: 1048575 bytes is 1023.999 KB,
// so it reads "1024.0 KB" and not "1.0 MB".
TEST_P(FileSizeTextTable, WritesTheUnitChosenBeforeRounding) {
    EXPECT_EQ(fileSizeText(GetParam().bytes), QString::fromLatin1(GetParam().text));
}

// 64-bit throughout: TB * 2048 is 2^51, far beyond a 32-bit int.
constexpr qint64 KB = 1024;
constexpr qint64 MB = KB * KB;
constexpr qint64 GB = MB * KB;
constexpr qint64 TB = GB * KB;

// Zero and negative sizes share "0 B" without a decimal, while one byte already has it. TB is the
// last unit, so larger sizes just grow in number. Around 1.05 KB (1075.2 bytes) the rows take both
// neighbours: 1075 goes down to 1.0, 1024 + 51 + 1 = 1076 goes up to 1.1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FileSizeTextTable,
    testing::Values(SizeCase{0, "0 B"}, SizeCase{-5, "0 B"}, SizeCase{1, "1.0 B"},
                    SizeCase{512, "512.0 B"}, SizeCase{1023, "1023.0 B"}, SizeCase{KB, "1.0 KB"},
                    SizeCase{1536, "1.5 KB"}, SizeCase{MB - 1, "1024.0 KB"}, SizeCase{MB, "1.0 MB"},
                    // 1.05 KB exactly is a half: up, never down by a binary fraction.
                    SizeCase{1075, "1.0 KB"}, SizeCase{KB + KB / 20 + 1, "1.1 KB"},
                    SizeCase{GB * 3 / 2, "1.5 GB"}, SizeCase{TB - 1, "1024.0 GB"},
                    SizeCase{TB, "1.0 TB"}, SizeCase{TB * 2048, "2048.0 TB"}));

// Both values are exact in binary as well, so rounding half to even would show here as 2.2 and
// 1.2.
TEST(FileSizeText, RoundsAnExactHalfUp) {
    // 2.25 KB and 1.25 MB are exact halves in bytes.
    EXPECT_EQ(fileSizeText(2304), QStringLiteral("2.3 KB"));
    EXPECT_EQ(fileSizeText(MB + MB / 4), QStringLiteral("1.3 MB"));
    // One byte below the half, 1310719, has to go down.
    EXPECT_EQ(fileSizeText(MB + MB / 4 - 1), QStringLiteral("1.2 MB"));
}

// A header of nullopt means that the answer had none, which is a different input from an empty
// one.
struct NameCase {
    const char* label;
    std::optional<QByteArray> header;
    std::optional<QString> name; // nullopt: the download fails
};

// GoogleTest finds this by the argument's type, so it stays in the same namespace as NameCase; a
// failing row then prints its label instead of raw bytes.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.label;
}

class DispositionTable : public testing::TestWithParam<NameCase> {};

// Compares optionals: a failed download (nullopt) does not equal an empty name.
TEST_P(DispositionTable, GivesThePortalsName) {
    EXPECT_EQ(dispositionFileName(GetParam().header), GetParam().name);
}

const QString cyrillic = QString::fromUtf8("Отчёт 2025.pdf");

// The extended form wins in either order. A missing name falls back to "download", but a present
// one that cannot be decoded fails: "%E0%A4%A" ends in half an escape, and %FF never occurs in
// UTF-8. Decoding leaves "%2F" as a slash in the result, so the name is not yet fit to be used as
// a path.
INSTANTIATE_TEST_SUITE_P(
    Headers, DispositionTable,
    testing::Values(
        NameCase{"no header", std::nullopt, QStringLiteral("download")},
        NameCase{"no name in it", QByteArray("attachment"), QStringLiteral("download")},
        NameCase{"empty header", QByteArray(""), QStringLiteral("download")},
        NameCase{"quoted", QByteArray(R"(attachment; filename="a b.txt")"),
                 QStringLiteral("a b.txt")},
        NameCase{"unquoted takes the rest", QByteArray("attachment; filename=a.txt; size=3"),
                 QStringLiteral("a.txt; size=3")},
        NameCase{"quoted then more", QByteArray(R"(attachment; filename="a.txt"; size=3)"),
                 QStringLiteral("a.txt")},
        NameCase{"extended after plain",
                 QByteArray("attachment; filename=\"____ 2025.pdf\"; filename*=UTF-8''"
                            "%D0%9E%D1%82%D1%87%D1%91%D1%82%202025.pdf"),
                 cyrillic},
        NameCase{
            "extended before plain",
            QByteArray("attachment; filename*=UTF-8''%D0%9E%D1%82%D1%87%D1%91%D1%82%202025.pdf;"
                       " filename=\"x.pdf\""),
            cyrillic},
        NameCase{"extended keeps plus signs", QByteArray("attachment; filename*=UTF-8''a+b.txt"),
                 QStringLiteral("a+b.txt")},
        NameCase{"lower-case utf-8 is not the extended form",
                 QByteArray("attachment; filename*=utf-8''x.txt"), QStringLiteral("download")},
        NameCase{"broken escape", QByteArray("attachment; filename*=UTF-8''%E0%A4%A"),
                 std::nullopt},
        NameCase{"not hex", QByteArray("attachment; filename*=UTF-8''%ZZ.txt"), std::nullopt},
        NameCase{"bytes that are no UTF-8", QByteArray("attachment; filename*=UTF-8''%FF.txt"),
                 std::nullopt},
        NameCase{"path kept for the saving step",
                 QByteArray("attachment; filename*=UTF-8''..%2F..%2Fetc%2Fpasswd"),
                 QStringLiteral("../../etc/passwd")},
        NameCase{"raw UTF-8 in the plain form",
                 QByteArray("attachment; filename=\"") + cyrillic.toUtf8() + '"', cyrillic}));

struct ErrorCase {
    const char* label;
    int status;
    QByteArray body;
    const char* text;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.label;
}

class DownloadErrorTable : public testing::TestWithParam<ErrorCase> {};

// Only status and body are set; the other fields of the result keep their defaults.
TEST_P(DownloadErrorTable, ShowsThePortalsTextOrTheFallback) {
    ApiResult result;
    result.status = GetParam().status;
    result.body = GetParam().body;
    EXPECT_EQ(downloadErrorText(result), QString::fromUtf8(GetParam().text));
}

// The order is a non-empty text in "message", then one in "error", then the fixed text. A number
// such as 42 is not turned into text, and status 0 ignores even a well-formed body.
INSTANTIATE_TEST_SUITE_P(
    Answers, DownloadErrorTable,
    testing::Values(
        ErrorCase{"message", 404, R"({"message":"Файл не найден","error":"x"})", "Файл не найден"},
        ErrorCase{"error only", 500, R"({"error":"Сбой"})", "Сбой"},
        ErrorCase{"empty message falls to error", 500, R"({"message":"","error":"Сбой"})", "Сбой"},
        ErrorCase{"neither", 403, R"({"status":403})", "Ошибка при скачивании"},
        ErrorCase{"message no text", 403, R"({"message":42})", "Ошибка при скачивании"},
        ErrorCase{"not JSON", 502, "<html>Bad gateway</html>", "Ошибка при скачивании"},
        ErrorCase{"array", 400, R"(["message"])", "Ошибка при скачивании"},
        ErrorCase{"no answer", 0, R"({"message":"never shown"})", "Ошибка при скачивании"}));

// The bare string is dropped in parsing, so the record with id "4" ends up at index 3. The
// irregular values are deliberate input: a numeric id, a size that is text, a negative size, a
// null user and a null profile.
QList<FileRecord> sampleFiles() {
    return parseFileRecords(QJsonDocument::fromJson(R"([
        {"id":"1","title":"Отчёт.pdf","extension":"pdf","size":10,
         "user":{"id":"7","profile":{"fullName":"Анна Петрова"}}},
        {"id":2,"title":"plan.PDF","extension":"PDF","size":20,"user":{"id":"8","profile":null}},
        {"id":"3","title":"photo.png","extension":"png","size":"big","user":null},
        "not a record",
        {"id":"4","title":"Смета.xlsx","extension":"xlsx","size":-1,
         "user":{"id":"9","profile":{"fullName":"Иван Смирнов"}}}])")
                                .array());
}

TEST(FileRecords, ToleratesWrongTypesAndSkipsNonObjects) {
    const QList<FileRecord> files = sampleFiles();
    // Stops the test here if the count is off, since the lines below index into the list.
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[1].id, QStringLiteral("2"));
    EXPECT_EQ(files[1].extension, QStringLiteral("PDF"));
    EXPECT_EQ(files[2].size, 0);
    EXPECT_EQ(files[3].size, 0);
    // A JSON string that merely looks like an array gives an empty list.
    EXPECT_TRUE(parseFileRecords(QJsonValue(QStringLiteral("[]"))).isEmpty());
}

// The second argument is the viewer's own id, and it beats the name: user 7 sees "Вы" on file 0,
// user 8 sees the full name.
TEST(FileRecords, UploaderIsYouThenTheNameThenTheAdministrator) {
    const QList<FileRecord> files = sampleFiles();
    EXPECT_EQ(uploaderText(files[0], QStringLiteral("7")), QStringLiteral("Вы"));
    EXPECT_EQ(uploaderText(files[0], QStringLiteral("8")), QStringLiteral("Анна Петрова"));
    EXPECT_EQ(uploaderText(files[1], QStringLiteral("7")), QStringLiteral("Администратор"));
    // No user in the record and an empty own id must not count as a match.
    EXPECT_EQ(uploaderText(files[2], QString()), QStringLiteral("Администратор"));
}

// `shown` holds indexes into sampleFiles(), not ids.
struct FilterCase {
    const char* search;
    const char* extension;
    QList<qsizetype> shown;
};

class FileFilterTable : public testing::TestWithParam<FilterCase> {};

TEST_P(FileFilterTable, LetsThroughTitleOrUploaderAndTheExtension) {
    EXPECT_EQ(filterFiles(sampleFiles(), QString::fromUtf8(GetParam().search),
                          QString::fromLatin1(GetParam().extension)),
              GetParam().shown);
}

// Search is trimmed and ignores case, and both conditions must hold: "петров" finds file 0 by its
// uploader, but nothing once PNG is asked for. "Вы" and "Администратор" find nothing, because the
// search does not look at the texts uploaderText() makes up. The dot is in every title, so there
// the extension alone decides.
INSTANTIATE_TEST_SUITE_P(
    Filters, FileFilterTable,
    testing::Values(FilterCase{"", "all", {0, 1, 2, 3}}, FilterCase{"", "PDF", {0, 1}},
                    FilterCase{"  ОТЧЁТ ", "all", {0}}, FilterCase{"петров", "all", {0}},
                    FilterCase{"петров", "PNG", {}}, FilterCase{"Вы", "all", {}},
                    FilterCase{"Администратор", "all", {}}, FilterCase{".", "XLSX", {3}}));

// "pdf" and "PDF" merge into one upper-case entry, the form in which the filter table passes
// extensions.
TEST(FileFilter, OffersEachExtensionOnceInOrderOfAppearance) {
    EXPECT_EQ(distinctExtensions(sampleFiles()),
              (QStringList{QStringLiteral("PDF"), QStringLiteral("PNG"), QStringLiteral("XLSX")}));
}

} // namespace
