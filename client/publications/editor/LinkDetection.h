#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace veltan::publications {

// Which typed or pasted words become links. Accepted are addresses with one of the schemes
// below and addresses without a scheme (a host name or an e-mail address ending in a country's
// two letters or a common generic top-level domain, so "file.txt" stays text); a word with any
// other scheme ("javascript:…", "file:…") never becomes a link.
namespace LinkDetection {

// "http", "https", "ftp", "ftps", "mailto", "tel", "callto", "sms", "cid", "xmpp" (any case).
bool isAcceptedScheme(QStringView scheme);

// The link target for one word, or nothing when it is not an address we link. A host without a
// scheme gets "http://", an e-mail address "mailto:".
std::optional<QString> hrefFor(QStringView word);

// The link target of a stored or pasted href: kept when its scheme is accepted or it has none
// that could run anything (a relative address); nothing otherwise.
std::optional<QString> acceptedHref(const QString& href);

struct Found {
    int start = 0;
    int length = 0;
    QString href;
    friend bool operator==(const Found&, const Found&) = default;
};

// Every address in `text`, in order. Punctuation that ends a sentence is left out of the link.
QList<Found> findAll(QStringView text);

// The address that ends exactly at `end` in `text` (the word the author has just finished by
// typing a space or Enter after it), if any.
std::optional<Found> wordEndingAt(QStringView text, int end);

} // namespace LinkDetection

} // namespace veltan::publications
