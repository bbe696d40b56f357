/*
 * Supplies the rights holder's details from constants set at build time and opens the contacts.
 * The getters convert the UTF-16 settings to strings; the openers turn a setting into an address
 * where needed and pass it to the shell operations.
 */
#include "RightsHolder.h"

#include "RightsHolderSettings.h"
#include "ShellOperations.h"

namespace veltan::workspace {

using namespace veltan::shell;

namespace {

// The shell operations are looked up at each call; when there is no instance, the request is
// dropped silently.
void open(const QString& address) {
    if (ShellOperations* shell = QmlInstance<ShellOperations>::get()) {
        shell->openAddress(address);
    }
}

} // namespace

// As in the getters below, no length is passed, so the setting must end with a zero character.
QString RightsHolder::name() {
    return QString::fromUtf16(rights_holder_settings::name);
}

QString RightsHolder::ogrn() {
    return QString::fromUtf16(rights_holder_settings::ogrn);
}

QString RightsHolder::inn() {
    return QString::fromUtf16(rights_holder_settings::inn);
}

QString RightsHolder::kpp() {
    return QString::fromUtf16(rights_holder_settings::kpp);
}

QString RightsHolder::legalAddress() {
    return QString::fromUtf16(rights_holder_settings::legalAddress);
}

QString RightsHolder::phoneDisplay() {
    return QString::fromUtf16(rights_holder_settings::phoneDisplay);
}

// The dialling text is separate from phoneDisplay and is not a QML property; openPhone() uses it.
QString RightsHolder::phoneDial() {
    return QString::fromUtf16(rights_holder_settings::phoneDial);
}

QString RightsHolder::email() {
    return QString::fromUtf16(rights_holder_settings::email);
}

QString RightsHolder::website() {
    return QString::fromUtf16(rights_holder_settings::website);
}

QString RightsHolder::rightsLine() {
    return QString::fromUtf16(rights_holder_settings::rightsLine);
}

QString RightsHolder::legalNotice() {
    return QString::fromUtf16(rights_holder_settings::legalNotice);
}

// A plus counts only while nothing has been collected, so "+1 (23) 4+5" becomes "tel:+12345". The
// explicit range keeps ASCII digits only, whereas QChar::isDigit() would also accept digits of
// other scripts. Text without any digit or plus leaves just "tel:".
QString RightsHolder::phoneAddress(const QString& dialText) {
    QString dialled;
    for (const QChar character : dialText) {
        const bool digit = character >= u'0' && character <= u'9';
        if (digit || (character == u'+' && dialled.isEmpty())) {
            dialled.append(character);
        }
    }
    return QStringLiteral("tel:") + dialled;
}

QString RightsHolder::emailAddress(const QString& email) {
    return QStringLiteral("mailto:") + email;
}

void RightsHolder::openPhone() const {
    open(phoneAddress(phoneDial()));
}

void RightsHolder::openEmail() const {
    open(emailAddress(email()));
}

void RightsHolder::openWebsite() const {
    open(website());
}

} // namespace veltan::workspace
