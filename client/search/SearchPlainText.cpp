#include "SearchPlainText.h"

#include "DisplayCut.h"

#include <QRegularExpression>
#include <gumbo.h>

namespace {

constexpr QChar marker(0x2423);

// A preview shows one line: a longer content is read only as far as one line could reach into it.
constexpr qsizetype readChars = 16 * oneLineChars;

bool startsTag(QChar next) {
    return (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z') || next == u'/' ||
           next == u'!' || next == u'?';
}

// The text between the tags, in one pass: a tag (with quoted attribute values) or a comment is
// dropped whole, and one left open at the end drops the rest, as an HTML reader does. Done by
// hand rather than by building the document: deeply nested markup would make that quadratic.
QString textBetweenTags(const QString& html) {
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        if (c != u'<' || i + 1 >= html.size() || !startsTag(html[i + 1])) {
            text.append(c);
            ++i;
            continue;
        }
        if (QStringView(html).sliced(i).startsWith(u"<!--")) {
            const qsizetype end = html.indexOf(QStringLiteral("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        QChar quote;
        qsizetype j = i + 1;
        for (; j < html.size(); ++j) {
            const QChar d = html[j];
            if (!quote.isNull()) {
                quote = d == quote ? QChar() : quote;
            } else if (d == u'"' || d == u'\'') {
                quote = d;
            } else if (d == u'>') {
                break;
            }
        }
        i = j + 1;
    }
    return text;
}

// Character references decoded by gumbo; the text holds no markup any more, so this is linear.
QString decodedReferences(const QString& text) {
    QString escaped = text;
    escaped.replace(u'<', QStringLiteral("&lt;"));
    const QByteArray utf8 = escaped.toUtf8();
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    QByteArray decoded;
    // html > head, body; body holds the text nodes.
    const GumboVector& parts = output->root->v.element.children;
    for (unsigned int i = 0; i < parts.length; ++i) {
        const auto* part = static_cast<const GumboNode*>(parts.data[i]);
        if (part->type != GUMBO_NODE_ELEMENT) {
            continue;
        }
        const GumboVector& nodes = part->v.element.children;
        for (unsigned int n = 0; n < nodes.length; ++n) {
            const auto* node = static_cast<const GumboNode*>(nodes.data[n]);
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE) {
                decoded += node->v.text.text;
            }
        }
    }
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return QString::fromUtf8(decoded);
}

} // namespace

QString searchPlainText(const QString& html) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression emptyParagraph(QStringLiteral("<p>\\s*</p>"),
                                                   QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression spaces(QStringLiteral("[\\s\\x{2423}]+"));
    QString marked = cutForDisplay(html, readChars);
    marked.replace(lineBreak, QString(marker)).replace(emptyParagraph, QString(marker));
    return decodedReferences(textBetweenTags(marked))
        .replace(spaces, QStringLiteral(" "))
        .trimmed();
}
