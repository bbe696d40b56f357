/*
 * Turns stored HTML into plain text for cards and search. Tags are cut out first and character
 * references decoded after that, so an escaped "&lt;b&gt;" ends as the visible text "<b>" and is
 * not taken for markup. For news, line breaks are swapped for a marker character before the tags
 * go and become spaces at the end. flowingText() works on text already extracted and does not look
 * for tags.
 */
#include "PublicationExcerpt.h"

#include <QRegularExpression>
#include <gumbo.h>

namespace veltan::publications {

namespace {

// The pattern in collapseBreakMarkers() spells out this same code point; change both together.
constexpr QChar marker(0x2423);

bool startsTag(QChar next) {
    return (next >= u'a' && next <= u'z') || (next >= u'A' && next <= u'Z') || next == u'/' ||
           next == u'!' || next == u'?';
}

// One pass rather than a parsed document: deeply nested markup would make that quadratic.
QString textBetweenTags(const QString& html) {
    QString text;
    text.reserve(html.size());
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        // A '<' opens a tag only if a letter, '/', '!' or '?' follows: "a < b" keeps its sign.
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
        // Null outside quotes. A '>' within a quoted value does not end the tag, so <a title="x >
        // y">z gives "z".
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
        // Without a closing '>' j equals the size here, so the loop ends and the rest is dropped.
        i = j + 1;
    }
    return text;
}

// Character references decoded by gumbo; the text holds no markup any more, so this is linear.
QString decodedReferences(const QString& text) {
    if (!text.contains(u'&')) {
        return text;
    }
    // A bare '<' may have come to stand before a letter once a tag was cut: "<<i>b" leaves "<b",
    // which gumbo would parse as a tag. '&' stays as it is, since its references are what gets
    // decoded.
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
    // The node texts belong to the output; their bytes were copied into `decoded` before this
    // frees them.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    return QString::fromUtf8(decoded);
}

} // namespace

QString htmlTextContent(const QString& html) {
    return decodedReferences(textBetweenTags(html));
}

// Breaks go first: <p><br></p> becomes a paragraph holding a marker, which no longer counts as
// empty, and so yields one marker, not two.
QString withBreakMarkers(const QString& html) {
    static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"),
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression emptyParagraph(QStringLiteral("<p>\\s*</p>"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QString marked = html;
    return marked.replace(lineBreak, QString(marker)).replace(emptyParagraph, QString(marker));
}

QString collapseBreakMarkers(QString text) {
    static const QRegularExpression markers(QStringLiteral("\\x{2423}+"));
    return text.replace(markers, QStringLiteral(" "));
}

QString publicationExcerpt(const QString& html, PublicationKind kind) {
    if (kind == PublicationKind::Article) {
        return htmlTextContent(html);
    }
    // "a<br><br>b" becomes two markers between the letters, then "a b". Marking has to come before
    // the tags are dropped, or the words would join.
    return collapseBreakMarkers(htmlTextContent(withBreakMarkers(html))).trimmed();
}

QString flowingText(QStringView text, qsizetype limit) {
    // A no-break space is not in this set, so it is kept as an ordinary character.
    const auto isHtmlSpace = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    };
    QString flowing;
    flowing.reserve(std::min(text.size(), limit));
    bool spaceBefore = false;
    for (const QChar c : text) {
        if (flowing.size() >= limit) {
            break;
        }
        if (isHtmlSpace(c)) {
            // A space is only noted here and written before the next visible character, so leading
            // and trailing runs leave nothing.
            spaceBefore = !flowing.isEmpty();
            continue;
        }
        if (spaceBefore) {
            flowing.append(u' ');
            spaceBefore = false;
            // The space just written counts towards the limit as well.
            if (flowing.size() >= limit) {
                break;
            }
        }
        flowing.append(c);
    }
    return flowing;
}

} // namespace veltan::publications
