#pragma once

#include <QString>

namespace veltan::org {
struct Employee;
}

namespace veltan::people {

// The business card of an employee: a vCard 3.0 text of ten lines joined by LF, without a line
// break after the last one and without folding. The same bytes (UTF-8) are the saved .vcf file
// and the QR code's payload.
//
// Every value is escaped as vCard 3.0 text (backslash, comma, semicolon, line breaks), so a
// phone's address book reads back exactly the record's values: "г. Москва, ул. Ленина; д. 5"
// stays one street instead of falling apart into address components.
QString businessCardText(const veltan::org::Employee& employee);
// A vCard text value with \ , ; and line breaks (CR LF, CR or LF) escaped.
QString escapeCardValue(const QString& value);

} // namespace veltan::people
