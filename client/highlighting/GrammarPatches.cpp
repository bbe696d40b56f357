#include "GrammarPatches.h"

#include <unicode/uniset.h>

#include <QRegularExpression>

namespace veltan::highlighting {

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

bool replaceOnce(QString& source, const QString& from, const QString& to) {
    const qsizetype at = source.indexOf(from);
    if (at < 0 || source.indexOf(from, at + 1) >= 0)
        return false;
    source.replace(at, from.size(), to);
    return true;
}

// Whether a mode ends at a match is asked by running the mode's end expression over the rest of
// the text from the match on, `codeToHighlight.substring(match.index)`. This engine copies every
// substring, so each end of a mode copied the remainder of the text: work that grows with the
// square of the text's length, and garbage that ran the collector over the whole heap of compiled
// grammars several times per detection. A global copy of the expression searching the whole text
// from the match's index answers the same question without copying: its first match starts at
// that index exactly when the copy's first match starts at its beginning, as both read the same
// characters. They can differ only where the expression looks behind its start (^, \b, \B or a
// lookbehind), which in the copy sees the start of the text; where the character before the match
// could make such an expression answer differently, the copy is still made. (A sticky expression
// would spare the search, but this engine's sticky flag misses matches that end in a lookahead.)
constexpr auto endsWithoutCopying = R"js(
function veltanEndsHere(re, at) {
  if (!re) return re;
  let twin = re.veltanTwin;
  if (!twin) {
    twin = {search: new RegExp(re, re.flags + 'g'), caret: false, boundary: false, behind: false};
    const source = re.source;
    let classOpened = false;
    for (let i = 0; i < source.length; ++i) {
      const c = source[i];
      if (c === '\\') {
        const next = source[++i];
        if (next === 'b' || next === 'B') twin.boundary = true;
      } else if (c === '^' && !classOpened) {
        twin.caret = true;
      } else if (c === '(' && source.startsWith('?<', i + 1)) {
        twin.behind = true;
      }
      classOpened = c === '[';
    }
    re.veltanTwin = twin;
  }
  if (at.index > 0) {
    const before = at.text.charCodeAt(at.index - 1);
    const lineStart = before === 10 || before === 13 || before === 0x2028 || before === 0x2029;
    const word = (before >= 48 && before <= 57) || (before >= 65 && before <= 90) ||
                 (before >= 97 && before <= 122) || before === 95;
    if (twin.behind || (twin.caret && !lineStart) || (twin.boundary && word)) {
      if (at.copy === null) at.copy = at.text.substring(at.index);
      return startsWith(re, at.copy);
    }
  }
  twin.search.lastIndex = at.index;
  const match = twin.search.exec(at.text);
  return match !== null && match.index === at.index;
}
)js";

bool endsWithoutCopies(QString& source) {
    const bool replaced =
        replaceOnce(source,
                    QStringLiteral("const matchPlusRemainder = codeToHighlight.substring("
                                   "match.index);"),
                    QStringLiteral("const matchPlusRemainder = {text: codeToHighlight, "
                                   "index: match.index, copy: null};")) &&
        replaceOnce(
            source, QStringLiteral("let matched = startsWith(mode.endRe, matchPlusRemainder);"),
            QStringLiteral("let matched = veltanEndsHere(mode.endRe, matchPlusRemainder);"));
    if (replaced)
        source.prepend(QString::fromUtf8(endsWithoutCopying));
    return replaced;
}

// Every mode of a grammar that names keywords gets its own table of them, with one small array
// per keyword, even where many modes of the grammar name the same list. Compiled, the 192
// grammars held some 70,000 such arrays: a third of the objects that every collection marks. Modes
// of one grammar that name the same list now share one table, and equal entries are one array;
// nothing changes either once it is built.
constexpr auto sharedKeywords = R"js(
const veltanKeywordEntries = Object.create(null);
function veltanKeywordEntry(scope, relevance) {
  const key = relevance + ' ' + scope;
  return veltanKeywordEntries[key] || (veltanKeywordEntries[key] = [scope, relevance]);
}
)js";

bool shareKeywords(QString& source) {
    const bool replaced =
        replaceOnce(source,
                    QStringLiteral("compiledKeywords[pair[0]] = [scopeName, "
                                   "scoreForKeyword(pair[0], pair[1])];"),
                    QStringLiteral("compiledKeywords[pair[0]] = veltanKeywordEntry(scopeName, "
                                   "scoreForKeyword(pair[0], pair[1]));")) &&
        replaceOnce(source, QStringLiteral("    let keywordPattern = null;\n"),
                    QStringLiteral("    const veltanListed = mode.keywords;\n"
                                   "    let keywordPattern = null;\n")) &&
        replaceOnce(
            source,
            QStringLiteral("      mode.keywords = compileKeywords(mode.keywords, "
                           "language.case_insensitive);\n"),
            QStringLiteral(
                "      let veltanTable = veltanKeywordTables.get(veltanListed);\n"
                "      if (veltanTable === undefined) {\n"
                "        veltanTable = compileKeywords(mode.keywords, language.case_insensitive);\n"
                "        veltanKeywordTables.set(veltanListed, veltanTable);\n"
                "      }\n"
                "      mode.keywords = veltanTable;\n")) &&
        replaceOnce(source,
                    QStringLiteral("  if (!language.compilerExtensions) "
                                   "language.compilerExtensions = [];\n"),
                    QStringLiteral("  const veltanKeywordTables = new Map();\n"
                                   "  if (!language.compilerExtensions) "
                                   "language.compilerExtensions = [];\n"));
    if (replaced)
        source.prepend(QString::fromUtf8(sharedKeywords));
    return replaced;
}

// Every match of a grammar's combined expression comes back as an array with one slot per group
// of every rule, hundreds in the larger grammars. The library finds the rule that matched with a
// callback per slot and drops the slots before it with splice, which builds an array of the dropped
// slots that nobody reads: per match, garbage as large as the grammar. A plain loop finds the same
// slot and moves the rest to the front in place.
bool matchesInPlace(QString& source) {
    return replaceOnce(
               source,
               QStringLiteral(
                   "      const i = match.findIndex((el, i) => i > 0 && el !== undefined);\n"),
               QStringLiteral("      let i = 1;\n"
                              "      while (i < match.length && match[i] === undefined) ++i;\n"
                              "      if (i === match.length) i = -1;\n")) &&
           replaceOnce(source, QStringLiteral("      match.splice(0, i);\n"),
                       QStringLiteral("      if (i > 0) {\n"
                                      "        const length = match.length;\n"
                                      "        for (let k = i; k < length; ++k) match[k - i] = "
                                      "match[k];\n"
                                      "        match.length = length - i;\n"
                                      "      }\n"));
}

} // namespace

QString GrammarPatches::core(const QString& source) {
    QString patched = source;
    if (!dropNullPrototypes(patched) || !useStableSort(patched) || restoreSources(patched) != 1 ||
        !endsWithoutCopies(patched) || !shareKeywords(patched) || !matchesInPlace(patched)) {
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

} // namespace veltan::highlighting
