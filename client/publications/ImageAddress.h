#pragma once

#include <QString>
#include <QUrl>

// The access token in image addresses: the portal serves images only with the token in the
// address (no header can carry it), so it is added for display and removed before content is
// stored. The token is added only for the portal's own origin (relative addresses, or the same
// scheme, host and port as the signed-in portal): an image from any other host is shown without
// it, so a publication cannot hand a reader's token to a third party.
namespace veltan::publications {

// True when the address already carries a token ("?token=" or "&token=").
bool hasImageToken(const QString& src);

// `src` with "?token=" (or "&token=" when it already has a query) and `token` appended, when it
// is on the portal's origin and has no token yet; otherwise `src` unchanged.
QString addImageToken(const QString& src, const QString& token, const QUrl& portal);

// `src` without its token: "?token=" or "&token=" and everything after it removed.
QString stripImageToken(const QString& src);

// The address an image is fetched from: `src` resolved against the portal, with the token when
// the rule above allows it. Invalid for anything but http and https.
QUrl imageFetchUrl(const QString& src, const QString& token, const QUrl& portal);

} // namespace veltan::publications
