/*
 * Splits text at white space, strips the punctuation around each word and decides by anchored
 * patterns whether the rest is an address. Typed and pasted words take the path through `findAll`,
 * `trimmed` and `hrefFor`, which may add a scheme; `wordEndingAt` runs the same path on a single
 * word, so both agree on what a link is. Existing hrefs go through `acceptedHref`, which adds
 * nothing and only keeps or refuses. Positions are UTF-16 offsets into the text the caller passed.
 */
#include "LinkDetection.h"

#include <QRegularExpression>

namespace veltan::publications {

namespace LinkDetection {

namespace {

const QRegularExpression& schemePattern() {
    // The dot must match line breaks too: otherwise an href with a line break in the middle of
    // what follows the colon would not match, and `acceptedHref` would take it for an address
    // without a scheme.
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):(.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// A host name with a top-level domain of letters, an optional port, then a path, query or
// fragment: "veltan.ru", "www.example.com:8080/a?b#c", "портал.рф/новости".
const QRegularExpression& hostPattern() {
    // Hyphens are allowed only inside a label: "a-b.ru" matches, "-a.ru" does not.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[\\p{L}\\p{N}](?:[\\p{L}\\p{N}\\-]*[\\p{L}\\p{N}])?\\.)+\\p{L}{2,63}"
                       "(?::\\d{1,5})?(?:[/?#]\\S*)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

const QRegularExpression& emailPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^[\\p{L}\\p{N}._%+\\-]+@(?:[\\p{L}\\p{N}\\-]+\\.)+\\p{L}{2,63}$"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Without a scheme a word is an address only when it ends in a top-level domain people use: any
// two letters (a country) or one of the common generic ones. "file.txt" or "main.cpp" stays text.
bool isKnownTopLevelDomain(const QString& address) {
    static const QStringList generic{
        QStringLiteral("com"),    QStringLiteral("org"),  QStringLiteral("net"),
        QStringLiteral("edu"),    QStringLiteral("gov"),  QStringLiteral("biz"),
        QStringLiteral("pro"),    QStringLiteral("web"),  QStringLiteral("xxx"),
        QStringLiteral("aero"),   QStringLiteral("asia"), QStringLiteral("coop"),
        QStringLiteral("info"),   QStringLiteral("name"), QStringLiteral("shop"),
        QStringLiteral("museum"), QStringLiteral("рф")};
    // The port, path, query and fragment are cut off before the last dot is looked for.
    // "veltan.ru:8080/x.html" is cut to "veltan.ru" and gives "ru"; uncut, it would give "html".
    const qsizetype end = address.indexOf(QRegularExpression(QStringLiteral("[:/?#]")));
    const QString host = end < 0 ? address : address.left(end);
    const QString domain = host.mid(host.lastIndexOf(u'.') + 1).toLower();
    // Only Latin letters count as a country pair, which is why "рф" has to stand in the list
    // above.
    const bool latinPair = domain.size() == 2 && domain[0] >= u'a' && domain[0] <= u'z' &&
                           domain[1] >= u'a' && domain[1] <= u'z';
    return latinPair || generic.contains(domain);
}

// Compares case-sensitively, so the caller passes the scheme in lower case.
bool isWebScheme(const QString& scheme) {
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("ftp") || scheme == QLatin1String("ftps");
}

// Sentence punctuation around an address is not part of it: "(см. veltan.ru)." links veltan.ru.
QStringView trimmed(QStringView word, int* leading) {
    static const QString openers = QStringLiteral("([{<\"'«");
    static const QString closers = QStringLiteral(".,:;!?)]}>\"'»");
    int from = 0;
    int to = int(word.size());
    while (from < to && openers.contains(word[from])) {
        ++from;
    }
    // Closers are peeled one at a time from the end, so "veltan.ru)." loses the full stop, then
    // the bracket. The bound `from` stops the loop on a word made of punctuation alone; the result
    // is then empty, and `hrefFor` turns it down.
    while (to > from && closers.contains(word[to - 1])) {
        --to;
    }
    *leading = from;
    return word.mid(from, to - from);
}

} // namespace

bool isAcceptedScheme(QStringView scheme) {
    static const QStringList accepted{QStringLiteral("http"),   QStringLiteral("https"),
                                      QStringLiteral("ftp"),    QStringLiteral("ftps"),
                                      QStringLiteral("mailto"), QStringLiteral("tel"),
                                      QStringLiteral("callto"), QStringLiteral("sms"),
                                      QStringLiteral("cid"),    QStringLiteral("xmpp")};
    return accepted.contains(scheme.toString().toLower());
}

std::optional<QString> hrefFor(QStringView word) {
    if (word.isEmpty()) {
        return std::nullopt;
    }
    const QString text = word.toString();
    const auto scheme = schemePattern().match(text);
    if (scheme.hasMatch() && isAcceptedScheme(scheme.captured(1))) {
        const QString rest = scheme.captured(2);
        const bool web = isWebScheme(scheme.captured(1).toLower());
        if (web ? rest.size() > 2 && rest.startsWith(QLatin1String("//")) : !rest.isEmpty()) {
            return text;
        }
        return std::nullopt;
    }
    // "veltan.ru:8080/x" looks like a scheme to the pattern above; it is a host with a port.
    if (emailPattern().match(text).hasMatch() && isKnownTopLevelDomain(text)) {
        return QStringLiteral("mailto:") + text;
    }
    if (hostPattern().match(text).hasMatch() && isKnownTopLevelDomain(text)) {
        return QStringLiteral("http://") + text;
    }
    return std::nullopt;
}

std::optional<QString> acceptedHref(const QString& href) {
    // Trimming comes first because the scheme pattern is anchored at the start: with a space in
    // front, "file:x" would pass for a relative address. An empty href has no scheme either and
    // comes back as an empty string, not as nothing.
    const QString text = href.trimmed();
    const auto scheme = schemePattern().match(text);
    if (!scheme.hasMatch() || isAcceptedScheme(scheme.captured(1))) {
        return text;
    }
    return std::nullopt;
}

QList<Found> findAll(QStringView text) {
    QList<Found> found;
    int index = 0;
    const int size = int(text.size());
    while (index < size) {
        while (index < size && text[index].isSpace()) {
            ++index;
        }
        const int start = index;
        while (index < size && !text[index].isSpace()) {
            ++index;
        }
        // Only trailing white space leads here: the first loop ran to the end and left no word.
        if (index == start) {
            break;
        }
        int leading = 0;
        const QStringView word = trimmed(text.mid(start, index - start), &leading);
        if (const auto href = hrefFor(word)) {
            // The stripped opening punctuation is added back to the offset. In "см. «veltan.ru»!"
            // the word starts at 4 and `leading` is 1, so the link starts at 5 and is 9 long.
            found.append(Found{start + leading, int(word.size()), *href});
        }
    }
    return found;
}

std::optional<Found> wordEndingAt(QStringView text, int end) {
    if (end <= 0 || end > text.size()) {
        return std::nullopt;
    }
    int start = end;
    while (start > 0 && !text[start - 1].isSpace()) {
        --start;
    }
    // The slice holds no white space, so at most one address is found. If `end` itself follows
    // white space the slice is empty and so is the result. Closing punctuation is still stripped,
    // so for "veltan.ru," with `end` 10 the link covers 0 to 9.
    const auto found = findAll(text.mid(start, end - start));
    if (found.isEmpty()) {
        return std::nullopt;
    }
    Found link = found.first();
    // The offset was relative to the slice; callers expect it relative to `text`.
    link.start += start;
    return link;
}

} // namespace LinkDetection

} // namespace veltan::publications
