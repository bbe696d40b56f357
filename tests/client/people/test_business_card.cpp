// The business card: its vCard text read back by a reader of its own, and its QR code — the
// version and level against the standard's capacity table, and the drawn symbol decoded by
// zbarimg from a picture of the window.
#include "BusinessCard.h"
#include "CardQr.h"
#include "Employee.h"
#include "QrCodeItem.h"
#include "QtPrinters.h"

#include <QMap>
#include <QProcess>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace veltan::org;
using namespace veltan::people;

namespace {

// A vCard 3.0 reader written from RFC 2426, independent of the writer: one property per LF line
// (a CR anywhere is an error), the name up to the first colon, the value split into components
// at unescaped semicolons, and \\ \, \; \n \N unescaped.
struct ReadCard {
    QStringList names;
    QMap<QString, QStringList> values;
    bool ok = true;
};

ReadCard readCard(const QString& text) {
    ReadCard card;
    if (text.contains(u'\r')) {
        card.ok = false;
    }
    for (const QString& line : text.split(u'\n')) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            card.ok = false;
            continue;
        }
        const QString name = line.left(colon);
        QStringList components{QString()};
        for (qsizetype i = colon + 1; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == u'\\' && i + 1 < line.size()) {
                const QChar next = line.at(++i);
                components.last() += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
            } else if (c == u'\\') {
                card.ok = false;
            } else if (c == u';') {
                components.append(QString());
            } else if (c == u',') {
                // An unescaped comma separates list values: the writer must never leave one.
                card.ok = false;
                components.last() += c;
            } else {
                components.last() += c;
            }
        }
        card.names.append(name);
        card.values.insert(name, components);
    }
    return card;
}

Employee employee(const QString& fullName, const QString& department, const QString& position,
                  const QString& phone, const QString& email, const QString& address) {
    Employee e;
    e.fullName = fullName;
    if (!department.isNull()) {
        e.department = EmployeeDepartment{QStringLiteral("d1"), department, {}};
    }
    e.position = position;
    e.phone = phone;
    e.email = email;
    e.address = address;
    return e;
}

QString lf(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

TEST(BusinessCard, ReadsBackAsTheRecordsValues) {
    const Employee cases[] = {
        employee(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("Отдел продаж"),
                 QStringLiteral("Бухгалтер"), QStringLiteral("+7 (916) 123 45 67"),
                 QStringLiteral("anna@veltan.ru"), QStringLiteral("Москва")),
        employee(QStringLiteral("Петрова Анна"), QString(), QStringLiteral("Бухгалтер"), QString(),
                 QStringLiteral("anna@veltan.ru"), QString()),
        employee(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("R&D; QA, Ltd\\"),
                 QStringLiteral("Инженер, ведущий; старший"), QStringLiteral("+7 (916) 1"),
                 QStringLiteral("a@b.ru"),
                 QStringLiteral("г. Москва, ул. Ленина; д. 5\\6\r\nподъезд 2\nэтаж 3\rкв. 4")),
        employee(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("Отдел"),
                 QStringLiteral("Инженер"), QString(), QStringLiteral("a@b.ru"),
                 QString(3000, QChar(u'д'))),
    };
    for (const Employee& e : cases) {
        const QString text = businessCardText(e);
        SCOPED_TRACE(text.left(300).toStdString());
        EXPECT_TRUE(text.startsWith(QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nEND:VCARD")));
        const ReadCard card = readCard(text);
        EXPECT_TRUE(card.ok);
        EXPECT_EQ(card.names, (QStringList{"BEGIN", "VERSION", "N", "FN", "ORG", "TITLE",
                                           "TEL;TYPE=CELL", "EMAIL", "ADR;TYPE=WORK", "END"}));
        const QStringList words = e.fullName.split(u' ');
        EXPECT_EQ(card.values.value("N"),
                  (QStringList{words.value(0), words.value(1), words.value(2)}));
        EXPECT_EQ(card.values.value("FN"), QStringList{e.fullName});
        EXPECT_EQ(card.values.value("ORG"),
                  QStringList{e.department ? e.department->name : QString()});
        EXPECT_EQ(card.values.value("TITLE"), QStringList{e.position});
        EXPECT_EQ(card.values.value("TEL;TYPE=CELL"), QStringList{e.phone});
        EXPECT_EQ(card.values.value("EMAIL"), QStringList{e.email});
        EXPECT_EQ(card.values.value("ADR;TYPE=WORK"),
                  (QStringList{QString(), QString(), lf(e.address)}));
    }
}

TEST(BusinessCard, LinesOfAFullAndAnEmptyCard) {
    EXPECT_EQ(businessCardText(
                  employee(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("Отдел продаж"),
                           QStringLiteral("Бухгалтер"), QStringLiteral("+7 (916) 123 45 67"),
                           QStringLiteral("anna@veltan.ru"), QStringLiteral("Москва"))),
              QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:Петрова;Анна;Сергеевна\n"
                             "FN:Петрова Анна Сергеевна\nORG:Отдел продаж\nTITLE:Бухгалтер\n"
                             "TEL;TYPE=CELL:+7 (916) 123 45 67\nEMAIL:anna@veltan.ru\n"
                             "ADR;TYPE=WORK:;;Москва\nEND:VCARD"));
    EXPECT_EQ(businessCardText(Employee{}),
              QStringLiteral("BEGIN:VCARD\nVERSION:3.0\nN:;;\nFN:\nORG:\nTITLE:\n"
                             "TEL;TYPE=CELL:\nEMAIL:\nADR;TYPE=WORK:;;\nEND:VCARD"));
}

TEST(CardQr, SmallestVersionAtLowThenTheHighestLevelThatStillFits) {
    // Byte-mode capacities of ISO/IEC 18004 (table 7) for versions 1 and 2, and 40 at level L.
    const struct {
        int bytes;
        int version;
        const char* level;
    } cases[] = {
        {7, 1, "H"},  {8, 1, "Q"},  {11, 1, "Q"}, {12, 1, "M"},    {14, 1, "M"},
        {15, 1, "L"}, {17, 1, "L"}, {18, 2, "Q"}, {20, 2, "Q"},    {21, 2, "M"},
        {32, 2, "L"}, {33, 3, "M"}, {43, 3, "L"}, {2953, 40, "L"},
    };
    for (const auto& c : cases) {
        const QrSymbol symbol = encodeQrBytes(QByteArray(c.bytes, 'a'));
        EXPECT_EQ(symbol.version, c.version) << c.bytes;
        EXPECT_EQ(symbol.level, QLatin1String(c.level)) << c.bytes;
        EXPECT_EQ(symbol.size, 17 + 4 * c.version);
        EXPECT_EQ(symbol.modules.size(), symbol.size * symbol.size);
    }
    EXPECT_FALSE(encodeQrBytes(QByteArray(2954, 'a')).valid());
    const Employee longAddress =
        employee(QStringLiteral("Петрова Анна"), QString(), QStringLiteral("Инженер"), QString(),
                 QStringLiteral("a@b.ru"), QString(3000, QChar(u'д')));
    EXPECT_FALSE(encodeQrBytes(businessCardText(longAddress).toUtf8()).valid());
}

// What zbarimg reads from a picture: the payload bytes, or nothing.
QByteArray decodeWithZbar(const QImage& picture) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qr.png"));
    if (!picture.save(path)) {
        return {};
    }
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                           QStringLiteral("-Sbinary"), path});
    zbar.waitForFinished(30000);
    QByteArray out = zbar.readAllStandardOutput();
    // --raw ends the payload with one line break of its own.
    if (out.endsWith('\n')) {
        out.chop(1);
    }
    return out;
}

// A card past about 1,000 bytes would need modules under 2 px in the 185 px picture: the item
// draws nothing and reports it, so the dialog shows its "too long" message.
TEST(CardQr, ACardTooDenseToScanIsNotDrawn) {
    struct Case {
        int bytes;
        bool drawn;
    };
    for (const Case& c : {Case{300, true}, Case{950, true}, Case{1100, false}, Case{2900, false},
                          Case{4000, false}}) {
        QrCodeItem code;
        code.setPayload(QString(c.bytes, u'a'));
        EXPECT_EQ(code.valid(), c.drawn) << c.bytes << " bytes";
        if (code.valid()) {
            EXPECT_LE(code.version(), maxScannableQrVersion);
        }
    }
}

TEST(CardQr, TheDrawnSymbolDecodesToTheCardsBytes) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    }
    const QString text = businessCardText(
        employee(QStringLiteral("Петрова Анна Сергеевна"), QStringLiteral("Отдел продаж"),
                 QStringLiteral("Бухгалтер"), QStringLiteral("+7 (916) 123 45 67"),
                 QStringLiteral("anna@veltan.ru"), QStringLiteral("г. Москва, ул. Ленина; д. 5")));
    // The dialog's box: 15 px of the ground colour around the 185 px symbol.
    QQuickWindow window;
    window.setColor(QColor(QStringLiteral("#0E1422")));
    window.resize(215, 215);
    QrCodeItem code(window.contentItem());
    code.setPosition({15, 15});
    code.setSize({185, 185});
    code.setDarkColor(Qt::white);
    code.setLightColor(QColor(QStringLiteral("#0E1422")));
    code.setPayload(text);
    ASSERT_TRUE(code.valid());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QImage picture = window.grabWindow();
    ASSERT_FALSE(picture.isNull());
    // White modules on a dark ground: the standard's dark modules are the light ones here, so
    // the decoder is shown the picture with its colours turned around, as a phone's does.
    picture.invertPixels();
    EXPECT_EQ(decodeWithZbar(picture), text.toUtf8());
}

} // namespace
