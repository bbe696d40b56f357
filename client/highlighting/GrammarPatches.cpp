#include "GrammarPatches.h"

#include <unicode/uniset.h>

#include <QRegularExpression>

namespace {

// The engine reads `{__proto__: null, …}` as an ordinary property named "__proto__" holding
// null. The library builds its table of shared modes that way and then walks the table's keys
// to freeze every mode, so freezing reaches null and throws before any grammar exists. A plain
// object literal gives the same table without the stray key.
bool dropNullPrototypes(QString& source) {
    static const QRegularExpression nullProto(QStringLiteral("^\\s*__proto__: null,\\n"),
                                              QRegularExpression::MultilineOption);
    const int before = source.size();
    source.remove(nullProto);
    return source.size() != before;
}

// Detection sorts every grammar's result by relevance and relies on the sort keeping the
// library's order among equals (the first grammar listed wins a tie). This engine's sort is not
// stable, so ties went to arbitrary grammars, also where a grammar detects the language of an
// embedded piece itself (a fenced block in Markdown). An insertion sort is stable; the lists
// hold one entry per grammar, so its quadratic worst case stays small.
constexpr auto stableSort = R"js(
function veltanStableSort(items, compare) {
  for (let i = 1; i < items.length; ++i) {
    const item = items[i];
    let j = i;
    while (j > 0 && compare(items[j - 1], item) > 0) {
      items[j] = items[j - 1];
      --j;
    }
    items[j] = item;
  }
  return items;
}
)js";

bool useStableSort(QString& source) {
    const QString call = QStringLiteral("const sorted = results.sort(");
    const int at = source.indexOf(call);
    if (at < 0 || source.indexOf(call, at + 1) >= 0)
        return false;
    source.replace(at, call.size(), QStringLiteral("const sorted = veltanStableSort(results, "));
    source.prepend(QString::fromUtf8(stableSort));
    return true;
}

QString codePoint(UChar32 c, const QString& backslash) {
    return backslash + QStringLiteral("u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
}

// The ranges of one Unicode property as the body of a character class, in the Basic Multilingual
// Plane only. The library also reads these expressions without the unicode flag (to count their
// groups), where a \u{…} escape or a surrogate pair inside a class is a syntax error; letters and
// symbols beyond the plane are left out, which code practically never uses in names.
QString classBody(const QString& property, const QString& backslash) {
    UErrorCode status = U_ZERO_ERROR;
    const QString pattern = QStringLiteral("\\p{%1}").arg(property);
    icu::UnicodeSet set(
        icu::UnicodeString(reinterpret_cast<const UChar*>(pattern.utf16()), int(pattern.size())),
        status);
    set.retain(0, 0xFFFF);
    if (U_FAILURE(status) || set.isEmpty())
        return {};
    QString body;
    for (int i = 0; i < set.getRangeCount(); ++i) {
        const UChar32 first = set.getRangeStart(i);
        const UChar32 last = set.getRangeEnd(i);
        body += codePoint(first, backslash);
        if (last != first)
            body += u'-' + codePoint(last, backslash);
    }
    return body;
}

// Whether position `at` of the line lies inside a character class of a regular expression.
bool insideClass(const QString& source, qsizetype at) {
    qsizetype i = source.lastIndexOf(u'\n', at) + 1;
    bool inClass = false;
    for (; i < at; ++i) {
        const QChar c = source[i];
        if (c == u'\\') {
            ++i;
        } else if (c == u'[') {
            inClass = true;
        } else if (c == u']') {
            inClass = false;
        }
    }
    return inClass;
}

// This engine does not know Unicode property escapes: \p{L} in a regular expression literal
// throws, and the same escape built from a string fails at the first highlight. Python, XML and
// Haskell use them for identifiers, tag names and operators.
bool spellOutProperties(QString& source) {
    // \p{Name} in a regular expression literal, or \\p{Name} inside a string literal.
    static const QRegularExpression escape(QStringLiteral("(\\\\\\\\|\\\\)p\\{(\\w+)\\}"));
    QString out;
    qsizetype copied = 0;
    auto matches = escape.globalMatch(source);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const QString backslash = match.captured(1);
        const QString body = classBody(match.captured(2), backslash);
        if (body.isEmpty())
            return false;
        out += QStringView(source).mid(copied, match.capturedStart() - copied);
        out += insideClass(source, match.capturedStart()) ? body : u'[' + body + u']';
        copied = match.capturedEnd();
    }
    out += QStringView(source).mid(copied);
    source = out;
    return true;
}

// A regular expression with both the global and the unicode flag finds, in this engine, only a
// match that starts exactly at its lastIndex and never searches further, so a grammar compiled
// with the unicode flag misses nearly every token. Once the property classes are spelled out in
// the Basic Multilingual Plane, the grammars' expressions mean the same without the flag (only a
// character beyond the plane is then seen as two code units, which no pattern tells apart).
bool withoutUnicodeFlag(QString& source) {
    static const QRegularExpression flag(QStringLiteral("\\bunicodeRegex: true\\b"));
    source.replace(flag, QStringLiteral("unicodeRegex: false"));
    return true;
}

// This engine's RegExp "source" puts a backslash before every "/", also before one that is
// already escaped: the source of /a\/b/ reads "a\\/b". The library builds its expressions from
// the sources of smaller ones (with a helper that the core and some grammars carry), so an escaped
// slash turned into a backslash followed by a slash and shebang lines, closing tags or "/="
// operators no longer matched. Since every "/" of such a source has exactly one backslash put
// before it, removing the backslash before each "/" gives the pattern back.
int restoreSources(QString& source) {
    const QString read = QStringLiteral("  return re.source;\n");
    const QString restored = QStringLiteral("  return re.source.replace(/\\\\\\//g, '/');\n");
    const int count = int(source.count(read));
    source.replace(read, restored);
    return count;
}

} // namespace

QString GrammarPatches::core(const QString& source) {
    QString patched = source;
    if (!dropNullPrototypes(patched) || !useStableSort(patched) || restoreSources(patched) != 1) {
        return {};
    }
    return patched;
}

QString GrammarPatches::grammar(const QString& source) {
    QString patched = source;
    if (!spellOutProperties(patched) || !withoutUnicodeFlag(patched)) {
        return {};
    }
    restoreSources(patched);
    return patched;
}
