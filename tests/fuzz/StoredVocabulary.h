#pragma once

#include <QString>
#include <QStringList>

// An independent reading of stored publication content, as a browser would parse it: every
// element, attribute and class must belong to the stored vocabulary, and no address may carry a
// scheme outside the allowed ones (so no javascript:, data: or event attribute can survive).
namespace veltan::fuzz {

// The breaches found in `html`, one line each; empty when the content keeps to the vocabulary.
QStringList vocabularyBreaches(const QString& html);

// The image addresses of `html` as the browser reads them (entities decoded).
QStringList imageSources(const QString& html);

// The scheme of an address the way a browser finds it, lower-cased; empty when it has none.
QString addressScheme(const QString& address);
// Web, mail, phone and the other harmless schemes that stored links and images may use, or none.
bool isStoredScheme(const QString& address);

} // namespace veltan::fuzz
