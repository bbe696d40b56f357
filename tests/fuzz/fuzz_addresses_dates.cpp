// Any text as an address (the portal address typed at sign-in, a link in content, an address
// handed to the desktop) and as a portal date. What may leave the program is only ever a web,
// mail or phone address; a date either reads and writes in all four formats or in none.
#include "FuzzInput.h"
#include "StoredVocabulary.h"

#include "AddressPolicy.h"
#include "ContentParser.h"
#include "DateFormats.h"
#include "FieldChecks.h"
#include "LinkRules.h"
#include "PortalDateTime.h"

#include <QRegularExpression>
#include <QSet>

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::fuzz;

namespace {

const QTimeZone zone("Europe/Moscow");
DateFormats* dates = nullptr;

bool isHandedOverScheme(const QString& address) {
    static const QSet<QString> schemes{QStringLiteral("http"), QStringLiteral("https"),
                                       QStringLiteral("mailto"), QStringLiteral("tel")};
    return schemes.contains(addressScheme(address));
}

void checkAddress(const QString& address) {
    if (veltan::shell::mayOpenAddress(address) && !isHandedOverScheme(address)) {
        fail("the desktop opens only web, mail and phone addresses", address);
    }
    if (veltan::publications::mayStoreAddress(address) && !isStoredScheme(address)) {
        fail("content keeps only harmless addresses", address);
    }
    for (const QString& target : {QString(), QStringLiteral("_blank")}) {
        for (const auto modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
            const veltan::shell::LinkClick click{address, target, Qt::LeftButton, modifiers};
            if (veltan::shell::decideLinkAction(click) ==
                    veltan::shell::LinkAction::OpenExternally &&
                !isHandedOverScheme(address)) {
                fail("a link leaves the program only as a web, mail or phone address", address);
            }
        }
    }
    // The address is joined with "/api" as plain text: white space would split it.
    static const QRegularExpression space(QStringLiteral("[\\s\\p{Z}]"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    if (validateUrl(address) && address.contains(space)) {
        fail("a portal address has no white space", address);
    }
    veltan::shell::isAllowedPath(address);
    validateEmail(address);
}

void checkDate(const QString& text) {
    const std::optional<QDateTime> moment = parsePortalDateTime(text, zone);
    const QString numeric = dates->numericDate(text);
    const QString long_ = dates->longDate(text);
    const QString both = dates->dateAndTime(text);
    const bool written = !numeric.isEmpty() && !long_.isEmpty() && !both.isEmpty();
    const bool none = numeric.isEmpty() && long_.isEmpty() && both.isEmpty();
    // A moment beyond what the formats write (year 10000 in local time) is written as none.
    if ((!written && !none) || (!moment && !none)) {
        fail("a date is written in every format or in none",
             QStringLiteral("%1 → %2 | %3 | %4").arg(text, numeric, long_, both));
    }
    if (moment && !moment->isValid()) {
        fail("a date read is a real moment", text);
    }
    if (moment) {
        dates->today(*moment);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    startGuiApplication(*argc, *argv);
    dates = new DateFormats(zone);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    while (!input.atEnd()) {
        const QString text = input.textPiece();
        checkAddress(text);
        checkDate(text);
    }
    return 0;
}
