/*
 * Turns a document into HTML in one pass over its text blocks. For each block, serialiseContent
 * compares the containers still open with those the block needs, closes and opens only the
 * difference, then lets writeBlock pick a writer by block kind. Paragraphs and headings go through
 * InlineWriter, which treats marks the same way. Everything is appended to one output string, so
 * the order of calls is the order of the markup. The block writers report where they stopped, and
 * the walk goes on from there.
 */
#include "ContentModel.h"
#include "ImageAddress.h"

#include <QTextBlock>
#include <QTextDocument>

// Writes the stored HTML exactly as the vocabulary fixes it: no white space between elements,
// fixed classes and attribute order, marks nested in one order (link, bold, code, italic,
// strike, underline) and kept open across neighbouring text that shares them.
namespace veltan::publications {
namespace {

const QString quoteTag =
    QStringLiteral("<blockquote class=\"border-l-3 border-[#151A29] pl-2.5\">");
const QString bulletTag = QStringLiteral("<ul class=\"list-disc ml-7.5\">");
// Left without its closing bracket, because openContainer may still add a start attribute; codeTag
// is open in the same way for the language class.
const QString orderedTag = QStringLiteral("<ol class=\"list-decimal ml-7.5\"");
const QString codeTag = QStringLiteral("<pre class=\"bg-[#151A29] rounded-[5px] p-2.5\"><code");
// Ends inside the open href quote: setMarks appends the escaped address, then closes both quote
// and tag.
const QString linkTag =
    QStringLiteral("<a target=\"_blank\" rel=\"noopener noreferrer nofollow\" href=\"");

// Double quotes pass unchanged, as they end nothing in element text. A no-break space is written
// by name, which keeps it distinct from an ordinary space.
void escapeText(QString& out, QStringView text) {
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1StringView("&amp;");
            break;
        case '<':
            out += QLatin1StringView("&lt;");
            break;
        case '>':
            out += QLatin1StringView("&gt;");
            break;
        case 0xA0:
            out += QLatin1StringView("&nbsp;");
            break;
        default:
            out += c;
        }
    }
}

// The value lands between double quotes, so a quote in it would end the attribute early. Angle
// brackets may stand there as they are.
void escapeAttribute(QString& out, QStringView value) {
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1StringView("&amp;");
            break;
        case '"':
            out += QLatin1StringView("&quot;");
            break;
        case 0xA0:
            out += QLatin1StringView("&nbsp;");
            break;
        default:
            out += c;
        }
    }
}

// An absent value writes nothing, while a present but empty one still writes the attribute, such
// as alt="". The name is not escaped, so pass only literals.
void writeAttribute(QString& out, QLatin1StringView name, const std::optional<QString>& value) {
    if (!value) {
        return;
    }
    out += u' ';
    out += name;
    out += QLatin1StringView("=\"");
    escapeAttribute(out, *value);
    out += u'"';
}

void writeImage(QString& out, const ImageAttributes& image) {
    out += QLatin1StringView("<img");
    // The token added for display is cut off here, before the address is stored. The result is a
    // plain string, so src is written even when empty.
    writeAttribute(out, QLatin1StringView("src"), stripImageToken(image.src));
    writeAttribute(out, QLatin1StringView("alt"), image.alt);
    writeAttribute(out, QLatin1StringView("title"), image.title);
    writeAttribute(out, QLatin1StringView("width"), image.width);
    writeAttribute(out, QLatin1StringView("height"), image.height);
    out += u'>';
}

void openContainer(QString& out, const ContentContainer& container) {
    switch (container.kind) {
    case ContainerKind::Quote:
        out += quoteTag;
        break;
    case ContainerKind::BulletList:
        out += bulletTag;
        break;
    case ContainerKind::OrderedList:
        out += orderedTag;
        // HTML counts from 1 by default, so only another value is written: 3 adds start="3".
        if (container.start != 1) {
            out += QStringLiteral(" start=\"%1\"").arg(container.start);
        }
        out += u'>';
        break;
    case ContainerKind::ListItem:
        out += QLatin1StringView("<li>");
        break;
    }
}

void closeContainer(QString& out, const ContentContainer& container) {
    switch (container.kind) {
    case ContainerKind::Quote:
        out += QLatin1StringView("</blockquote>");
        break;
    case ContainerKind::BulletList:
        out += QLatin1StringView("</ul>");
        break;
    case ContainerKind::OrderedList:
        out += QLatin1StringView("</ol>");
        break;
    case ContainerKind::ListItem:
        out += QLatin1StringView("</li>");
        break;
    }
}

// One open mark: its kind (-1 for a link) and, for links, the address.
struct OpenMark {
    int kind;
    QString href;
    // Both fields count: neighbouring links with different addresses are closed and reopened,
    // while other marks have an empty href and compare by kind alone.
    bool operator==(const OpenMark&) const = default;
};

// The list runs from the outermost mark to the innermost. setMarks compares it position by
// position, so equal marks must come out in equal order: a bold italic link gives link, bold,
// italic, whichever was applied first.
QList<OpenMark> marksOf(const QTextCharFormat& format) {
    QList<OpenMark> marks;
    const QString href = linkHref(format);
    if (!href.isEmpty()) {
        marks.append(OpenMark{-1, href});
    }
    for (const Mark mark : {Mark::Bold, Mark::Code, Mark::Italic, Mark::Strike, Mark::Underline}) {
        if (hasMark(format, mark)) {
            marks.append(OpenMark{static_cast<int>(mark), QString()});
        }
    }
    return marks;
}

// Not for links: their kind of -1 is no Mark, so callers test for it first.
QLatin1StringView markTag(int kind) {
    switch (static_cast<Mark>(kind)) {
    case Mark::Bold:
        return QLatin1StringView("strong");
    case Mark::Italic:
        return QLatin1StringView("em");
    case Mark::Underline:
        return QLatin1StringView("u");
    case Mark::Strike:
        return QLatin1StringView("s");
    case Mark::Code:
        return QLatin1StringView("code");
    }
    return QLatin1StringView("span");
}

// Holds the state for one text block. The constructor already writes the opening tag and write()
// the closing one, so each object needs exactly one call to write(). It keeps a reference to the
// output string, which must outlive it.
class InlineWriter {
public:
    InlineWriter(QString& out, QString openTag, QString closeTag)
        : m_out(out), m_openTag(std::move(openTag)), m_closeTag(std::move(closeTag)) {
        m_out += m_openTag;
    }

    void write(const QTextBlock& block) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            if (isContentImage(format)) {
                // No image inside a line: the text block is split around it.
                closeMarks(0);
                // The marks had to close first, or their end tags would fall outside the text
                // block they began in. Text "ab", an image and "cd" become a block, the image and
                // a second block; setMarks then reopens the marks "cd" needs, since none are open.
                m_out += m_closeTag;
                // Neighbouring images with the same format share one fragment, with one
                // placeholder character each, so a length of 2 means two images.
                for (qsizetype i = 0; i < fragment.length(); ++i) {
                    writeImage(m_out, imageAttributes(format));
                }
                m_out += m_openTag;
                continue;
            }
            setMarks(marksOf(format));
            writeText(fragment.text());
        }
        closeMarks(0);
        m_out += m_closeTag;
    }

private:
    // Splits at the line separators and escapes each piece by itself, so the break tags are not
    // escaped along with the text. For "a", separator, "b", the first piece ends at index 1 and
    // the next starts at 2.
    void writeText(const QString& text) {
        qsizetype from = 0;
        for (qsizetype i = text.indexOf(QChar::LineSeparator); i >= 0;
             i = text.indexOf(QChar::LineSeparator, from)) {
            escapeText(m_out, QStringView(text).mid(from, i - from));
            m_out += QLatin1StringView("<br>");
            from = i + 1;
        }
        escapeText(m_out, QStringView(text).mid(from));
    }

    // Keeps the longest common start of the open and the wanted marks. With link, bold, italic
    // open and link, italic wanted, keep is 1: italic and bold close, then italic opens again
    // inside the link.
    void setMarks(const QList<OpenMark>& marks) {
        qsizetype keep = 0;
        while (keep < m_open.size() && keep < marks.size() && m_open[keep] == marks[keep]) {
            ++keep;
        }
        closeMarks(keep);
        for (qsizetype i = keep; i < marks.size(); ++i) {
            if (marks[i].kind < 0) {
                m_out += linkTag;
                escapeAttribute(m_out, marks[i].href);
                m_out += QLatin1StringView("\">");
            } else {
                m_out += u'<';
                m_out += markTag(marks[i].kind);
                m_out += u'>';
            }
            m_open.append(marks[i]);
        }
    }

    // Closes from the innermost mark outwards until `keep` are left; 0 closes them all.
    void closeMarks(qsizetype keep) {
        while (m_open.size() > keep) {
            const OpenMark mark = m_open.takeLast();
            m_out += QLatin1StringView("</");
            m_out += mark.kind < 0 ? QLatin1StringView("a") : markTag(mark.kind);
            m_out += u'>';
        }
    }

    QString& m_out;
    QString m_openTag;
    QString m_closeTag;
    QList<OpenMark> m_open;
};

// The leading space lets callers append the result straight to the tag name. None gives an empty
// string, unlike Left, which is written out.
QString alignmentAttribute(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return QStringLiteral(" style=\"text-align: left\"");
    case TextAlign::Center:
        return QStringLiteral(" style=\"text-align: center\"");
    case TextAlign::Right:
        return QStringLiteral(" style=\"text-align: right\"");
    case TextAlign::Justify:
        return QStringLiteral(" style=\"text-align: justify\"");
    case TextAlign::None:
        break;
    }
    return {};
}

// Returns the code's last line.
QTextBlock writeCode(QString& out, const QTextBlock& firstLine) {
    out += codeTag;
    const QString language = codeLanguage(firstLine.blockFormat());
    if (!language.isEmpty()) {
        out += QLatin1StringView(" class=\"language-");
        escapeAttribute(out, language);
        out += u'"';
    }
    out += u'>';
    QString text = codeText(firstLine);
    // An image placeholder would be a stray character here, as code is written as text only.
    text.remove(QChar::ObjectReplacementCharacter);
    escapeText(out, text);
    out += QLatin1StringView("</code></pre>");
    return lastCodeLine(firstLine);
}

// Images are written as they are met, while text is gathered and follows after the last of them,
// without its marks.
void writeImageBlock(QString& out, const QTextBlock& block) {
    QString rest;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (isContentImage(fragment.charFormat())) {
            for (qsizetype i = 0; i < fragment.length(); ++i) {
                writeImage(out, imageAttributes(fragment.charFormat()));
            }
        } else {
            rest += fragment.text();
        }
    }
    // Text typed into an image's block is kept as a paragraph of its own.
    if (!rest.isEmpty()) {
        // The text is only escaped, with no break tags, so a space keeps the words on both sides
        // apart.
        rest.replace(QChar::LineSeparator, u' ');
        out += QLatin1StringView("<p>");
        escapeText(out, rest);
        out += QLatin1StringView("</p>");
    }
}

// Returns the last block written: a code block spans its lines.
QTextBlock writeBlock(QString& out, const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    switch (blockKind(format)) {
    case BlockKind::Paragraph: {
        const QString align = alignmentAttribute(textAlign(format));
        InlineWriter(out, QLatin1StringView("<p") + align + u'>', QStringLiteral("</p>"))
            .write(block);
        break;
    }
    case BlockKind::Heading: {
        const QString level = QString::number(headingLevel(format));
        InlineWriter(out,
                     QStringLiteral("<h") + level + alignmentAttribute(textAlign(format)) + u'>',
                     QStringLiteral("</h") + level + u'>')
            .write(block);
        break;
    }
    case BlockKind::CodeBlock:
        return writeCode(out, block);
    case BlockKind::Rule:
        out += QLatin1StringView("<hr>");
        break;
    case BlockKind::Image:
        writeImageBlock(out, block);
        break;
    }
    return block;
}

} // namespace

QString serialiseContent(const QTextDocument& document) {
    QString out;
    // Only a first estimate to save reallocations: 1000 characters in 20 blocks reserve 1160, and
    // longer output still grows the string.
    out.reserve(document.characterCount() + document.blockCount() * 8);
    ContainerPath open;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const ContainerPath path = containersOf(block.blockFormat());
        qsizetype keep = 0;
        // With quote, list, item open and a next block that needs only the same quote, keep is 1:
        // the item closes, then the list, and nothing opens.
        while (keep < open.size() && keep < path.size() && open[keep] == path[keep]) {
            ++keep;
        }
        while (open.size() > keep) {
            closeContainer(out, open.takeLast());
        }
        for (qsizetype i = keep; i < path.size(); ++i) {
            openContainer(out, path[i]);
            open.append(path[i]);
        }
        // Stepping on from the returned block keeps the later lines of a code block from being
        // written a second time.
        block = writeBlock(out, block);
    }
    // Containers close only when a following block differs, so those of the last block are still
    // open here.
    while (!open.isEmpty()) {
        closeContainer(out, open.takeLast());
    }
    return out;
}

} // namespace veltan::publications
