/*
 * Adds an access token to image addresses on the portal's own origin and takes it off again. The
 * origin check and the final fetch address both come from resolved(), so they follow the same
 * rules for relative addresses. Nothing is kept between calls.
 */
#include "ImageAddress.h"

namespace veltan::publications {
namespace {

int portOf(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // Filling in the default port makes an https address without a port match one with 443.
    return url.port(scheme == QLatin1StringView("https") ? 443 : 80);
}

bool sameOrigin(const QUrl& a, const QUrl& b) {
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
           a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && portOf(a) == portOf(b);
}

bool isWeb(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1StringView("http") || scheme == QLatin1StringView("https"));
}

// Where the address leads, as the fetch will resolve it.
QUrl resolved(const QString& src, const QUrl& portal) {
    const QUrl url(src.trimmed());
    if (!url.isValid()) {
        return {};
    }
    if (!portal.isValid()) {
        return url;
    }
    QUrl base = portal;
    // The portal address names a folder: a relative address continues it.
    if (!base.path().endsWith(u'/')) {
        // Without the slash, "a.png" against "/app" would resolve to "/a.png" instead of
        // "/app/a.png".
        base.setPath(base.path() + u'/');
    }
    return base.resolved(url);
}

} // namespace

bool hasImageToken(const QString& src) {
    return src.contains(QLatin1StringView("?token=")) || src.contains(QLatin1StringView("&token="));
}

QString addImageToken(const QString& src, const QString& token, const QUrl& portal) {
    if (src.isEmpty() || token.isEmpty() || hasImageToken(src)) {
        return src;
    }
    const QUrl target = resolved(src, portal);
    if (!isWeb(target) || !isWeb(portal) || !sameOrigin(target, portal)) {
        return src;
    }
    // Encoding keeps characters such as "&" or "#" in the token from ending its value.
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(token));
    // Appended to `src`, not to the resolved target, so a relative address stays relative.
    return src +
           (src.contains(u'?') ? QLatin1StringView("&token=") : QLatin1StringView("?token=")) +
           encoded;
}

QString stripImageToken(const QString& src) {
    qsizetype cut = src.size();
    for (const auto marker : {QLatin1StringView("?token="), QLatin1StringView("&token="),
                              QLatin1StringView("&amp;token=")}) {
        const qsizetype at = src.indexOf(marker);
        if (at >= 0) {
            // The earliest marker wins: "a.png?w=2&token=x" is cut at 9, leaving "a.png?w=2".
            cut = std::min(cut, at);
        }
    }
    return src.left(cut);
}

QUrl imageFetchUrl(const QString& src, const QString& token, const QUrl& portal) {
    const QUrl target = resolved(addImageToken(src, token, portal), portal);
    return isWeb(target) ? target : QUrl();
}

} // namespace veltan::publications
