/*
 * Turns HTML into the blocks of a QTextDocument in two stages. parseBlocks() lets gumbo build a
 * tree and sends a Walker through it, which tracks the marks in force, reports text, atoms and
 * containers to a Builder and gets a list of ContentBlock back. parseContent() then writes that
 * list into the document and settles the margins there, because they depend on neighbouring
 * blocks. What enter() changes for an element is noted in its Exit and taken back by leave(), so
 * the two must be changed together. Unknown HTML elements vanish but their children are still
 * walked, unless isIgnored() lists them.
 */
#include "ContentParser.h"

#include "ContentBuilder.h"
#include "ContentLook.h"
#include "HtmlTree.h"
#include "ImageAddress.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <gumbo.h>

namespace veltan::publications {
namespace {

using parsing::Builder;
using parsing::collapsed;
using parsing::lineBreak;
using parsing::neutralise;
using parsing::storable;

// The node must be an element, since v is a union. The pointer belongs to the gumbo tree and dies
// with it, so text() makes a copy of what is kept. An attribute written without a value gives an
// empty string, not null.
const char* attribute(const GumboNode* node, const char* name) {
    const GumboAttribute* found = gumbo_get_attribute(&node->v.element.attributes, name);
    return found ? found->value : nullptr;
}

bool hasAttribute(const GumboNode* node, const char* name) {
    return attribute(node, name) != nullptr;
}

QString text(const char* utf8) {
    return utf8 ? storable(QString::fromUtf8(utf8)) : QString();
}

// The value of one declaration of a style attribute, lower case, or "".
QString styleValue(const GumboNode* node, QLatin1StringView property) {
    const QString style = text(attribute(node, "style"));
    for (const auto declaration : QStringView(style).split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        // compare() is non-zero for a different name. Asked for text-align, "color: red;
        // Text-Align: CENTER !important" gives "center": the first declaration is passed over, the
        // second is trimmed, lowered and stripped of its !important.
        if (colon < 0 || declaration.left(colon).trimmed().compare(property, Qt::CaseInsensitive)) {
            continue;
        }
        QString value = declaration.mid(colon + 1).trimmed().toString().toLower();
        value.remove(QStringLiteral("!important"));
        return value.trimmed();
    }
    return {};
}

TextAlign alignmentOf(const GumboNode* node) {
    const QString value = styleValue(node, QLatin1StringView("text-align"));
    if (value == QLatin1StringView("left")) {
        return TextAlign::Left;
    }
    if (value == QLatin1StringView("center")) {
        return TextAlign::Center;
    }
    if (value == QLatin1StringView("right")) {
        return TextAlign::Right;
    }
    if (value == QLatin1StringView("justify")) {
        return TextAlign::Justify;
    }
    return TextAlign::None;
}

// Elements whose content is never shown or run.
bool isIgnored(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
        return true;
    default:
        return false;
    }
}

// Elements outside the vocabulary that still end the text block around them.
bool isBlockLevel(GumboTag tag) {
    // Asked only for tags that enter() has no case for. Around a div the open text block is closed
    // on entry and again on exit, so the text before, inside and after it does not run together.
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_DIR:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_OUTPUT:
    case GUMBO_TAG_PLAINTEXT:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_XMP:
        return true;
    default:
        return false;
    }
}

// The marks in force at a point of the walk.
class Marks {
public:
    // Counted, not flagged, because elements nest: with a strong inside a b, Bold goes 1, 2, 1, 0,
    // and text after the inner element is still bold.
    void push(Mark mark) {
        ++m_count[static_cast<int>(mark)];
        m_dirty = true;
    }
    void pop(Mark mark) {
        --m_count[static_cast<int>(mark)];
        m_dirty = true;
    }
    void pushLink(QString href) {
        m_links.append(std::move(href));
        m_dirty = true;
    }
    void popLink() {
        m_links.removeLast();
        m_dirty = true;
    }

    // Rebuilt only after a push or pop, as many text nodes in a row can share one format. The
    // reference is to the cached format, which the next rebuild overwrites, so a caller that keeps
    // it needs a copy.
    const QTextCharFormat& format() {
        if (m_dirty) {
            m_format = QTextCharFormat();
            for (const Mark mark :
                 {Mark::Bold, Mark::Italic, Mark::Underline, Mark::Strike, Mark::Code}) {
                if (m_count[static_cast<int>(mark)] > 0) {
                    m_format.merge(markFormat(mark, true));
                }
            }
            if (!m_links.isEmpty()) {
                m_format.merge(linkFormat(m_links.last()));
            }
            m_dirty = false;
        }
        return m_format;
    }

private:
    // Indexed by the value of Mark: a further mark needs a larger array as well as a place in the
    // loop of format().
    int m_count[5] = {};
    QStringList m_links;
    QTextCharFormat m_format;
    bool m_dirty = false;
};

// Sets the face only, not CodeProperty, so the text of a code block does not carry the inline Code
// mark.
QTextCharFormat codeTextFormat() {
    QTextCharFormat format;
    look::setFragmentLook(format, true);
    return format;
}

class Walker {
public:
    QList<ContentBlock> run(const GumboNode* body) {
        if (body) {
            walk(body);
        }
        return m_builder.finish();
    }

private:
    // What an element did on entry, undone on exit.
    struct Exit {
        QList<Mark> marks;
        bool link = false;
        int containerDepth = -1; // close containers back to this depth
        int textblock = 0;       // close this text block
        bool syncBlock = false;  // end the text block around an unknown block element
    };

    struct Frame {
        const GumboNode* node;
        unsigned next;
        Exit exit;
    };

    void walk(const GumboNode* body) {
        // An explicit stack instead of recursion, so deeply nested input takes heap memory and
        // cannot exhaust the call stack.
        QList<Frame> stack;
        stack.append({body, 0, {}});
        while (!stack.isEmpty()) {
            Frame& frame = stack.last();
            const GumboVector& children = frame.node->v.element.children;
            if (frame.next >= children.length) {
                leave(frame.exit);
                stack.removeLast();
                continue;
            }
            // The index moves on before enter() runs: the append() below may move the frames in
            // memory, after which `frame` must not be used.
            const auto* child = static_cast<const GumboNode*>(children.data[frame.next++]);
            switch (child->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
                m_builder.addText(QString::fromUtf8(child->v.text.text), m_marks.format());
                break;
            case GUMBO_NODE_ELEMENT: {
                Exit exit;
                if (enter(child, exit)) {
                    stack.append({child, 0, std::move(exit)});
                }
                break;
            }
            default: // comments, templates, CDATA of foreign content
                break;
            }
        }
    }

    // Handles an element's start; false when its children are not to be walked.
    bool enter(const GumboNode* node, Exit& exit) {
        const GumboElement& element = node->v.element;
        // Foreign elements can share a tag value with HTML, such as an a inside an svg, so the
        // namespace is checked before the switch.
        if (element.tag_namespace != GUMBO_NAMESPACE_HTML || isIgnored(element.tag)) {
            return false;
        }
        switch (element.tag) {
        case GUMBO_TAG_P:
            exit.textblock = m_builder.openTextblock(paragraphFormat({}, alignmentOf(node)));
            break;
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            exit.textblock = m_builder.openTextblock(
                headingFormat(element.tag - GUMBO_TAG_H1 + 1, {}, alignmentOf(node)));
            break;
        case GUMBO_TAG_PRE:
            addCodeBlock(node);
            return false;
        case GUMBO_TAG_BR:
            m_builder.addLineBreak(m_marks.format());
            return false;
        case GUMBO_TAG_HR:
            m_builder.addAtom(ruleFormat());
            return false;
        case GUMBO_TAG_IMG:
            addImage(node);
            return false;
        case GUMBO_TAG_BLOCKQUOTE:
            openContainer(ContainerKind::Quote, 1, exit);
            break;
        case GUMBO_TAG_UL:
            openContainer(ContainerKind::BulletList, 1, exit);
            break;
        case GUMBO_TAG_OL:
            openContainer(ContainerKind::OrderedList, listStart(node), exit);
            break;
        case GUMBO_TAG_LI:
            openContainer(ContainerKind::ListItem, 1, exit);
            break;
        case GUMBO_TAG_STRONG:
            pushMark(Mark::Bold, exit);
            break;
        case GUMBO_TAG_B:
            if (styleValue(node, QLatin1StringView("font-weight")) != QLatin1StringView("normal")) {
                pushMark(Mark::Bold, exit);
            }
            break;
        case GUMBO_TAG_EM:
        case GUMBO_TAG_I:
            if (styleValue(node, QLatin1StringView("font-style")) != QLatin1StringView("normal")) {
                pushMark(Mark::Italic, exit);
            }
            break;
        case GUMBO_TAG_U:
            pushMark(Mark::Underline, exit);
            break;
        case GUMBO_TAG_S:
        case GUMBO_TAG_STRIKE:
        case GUMBO_TAG_DEL:
            pushMark(Mark::Strike, exit);
            break;
        case GUMBO_TAG_CODE:
            pushMark(Mark::Code, exit);
            break;
        case GUMBO_TAG_A:
            if (const char* href = attribute(node, "href")) {
                const QString address = text(href);
                // A refused address costs only the link; the children are still walked and their
                // text stays.
                if (!address.isEmpty() && mayStoreAddress(address)) {
                    m_marks.pushLink(address);
                    exit.link = true;
                }
            }
            break;
        default:
            if (isBlockLevel(element.tag)) {
                m_builder.closeTextblock();
                exit.syncBlock = true;
            }
            break;
        }
        // After the switch, so exit.marks already holds the tag's own marks and pushMark() can
        // skip them. Elements that returned false above do not get here.
        styleMarks(node, exit);
        return true;
    }

    void leave(const Exit& exit) {
        for (const Mark mark : exit.marks) {
            m_marks.pop(mark);
        }
        if (exit.link) {
            m_marks.popLink();
        }
        if (exit.textblock) {
            m_builder.closeTextblock(exit.textblock);
        }
        if (exit.containerDepth >= 0) {
            m_builder.closeTo(exit.containerDepth);
        }
        if (exit.syncBlock) {
            m_builder.closeTextblock();
        }
    }

    void openContainer(ContainerKind kind, int start, Exit& exit) {
        // A container that cannot nest here is treated like an unknown block element: its children
        // are walked and kept apart from the text around them, without a container.
        if (!m_builder.canNest(kind)) {
            m_builder.closeTextblock();
            exit.syncBlock = true;
            return;
        }
        // Taken before the container opens, so that closeTo() on exit removes it along with
        // anything still open inside it.
        exit.containerDepth = m_builder.depth();
        m_builder.openContainer(kind, start);
    }

    void pushMark(Mark mark, Exit& exit) {
        // A strong that also has font-weight: 700 counts once. Element marks go through here
        // rather than straight to m_marks, because leave() pops just what exit.marks lists.
        if (!exit.marks.contains(mark)) {
            m_marks.push(mark);
            exit.marks.append(mark);
        }
    }

    // Marks given by inline style, as pasted from word processors.
    void styleMarks(const GumboNode* node, Exit& exit) {
        if (!hasAttribute(node, "style")) {
            return;
        }
        // Takes bold, bolder and numbers such as 500 or 700, but not 400 or normal.
        static const QRegularExpression heavy(QStringLiteral("^(bold(er)?|[5-9]\\d{2,})$"));
        if (heavy.match(styleValue(node, QLatin1StringView("font-weight"))).hasMatch()) {
            pushMark(Mark::Bold, exit);
        }
        if (styleValue(node, QLatin1StringView("font-style")) == QLatin1StringView("italic")) {
            pushMark(Mark::Italic, exit);
        }
        QString decoration = styleValue(node, QLatin1StringView("text-decoration"));
        // Searched as one string, since the shorthand may hold several values: "underline
        // line-through red" gives both marks.
        decoration += u' ' + styleValue(node, QLatin1StringView("text-decoration-line"));
        if (decoration.contains(QLatin1StringView("underline"))) {
            pushMark(Mark::Underline, exit);
        }
        if (decoration.contains(QLatin1StringView("line-through"))) {
            pushMark(Mark::Strike, exit);
        }
    }

    static int listStart(const GumboNode* node) {
        bool ok = false;
        const int start = text(attribute(node, "start")).trimmed().toInt(&ok);
        // Missing, non-numeric and overflowing values give 1; "0" and "-2" are kept as they are.
        return ok ? start : 1;
    }

    void addImage(const GumboNode* node) {
        // A token that slipped into stored content (pasted from a shown image) is never kept;
        // an address that was nothing but a token is no image.
        const QString address = stripImageToken(text(attribute(node, "src")));
        if (address.isEmpty() || !mayStoreAddress(address)) {
            return;
        }
        // Keeps an empty attribute apart from a missing one: an empty alt is stored as an empty
        // value, a missing alt stays unset and is not written.
        auto optional = [node](const char* name) -> std::optional<QString> {
            const char* value = attribute(node, name);
            return value ? std::optional<QString>(text(value)) : std::nullopt;
        };
        ImageAttributes attributes{address, optional("alt"), optional("title"), optional("width"),
                                   optional("height")};
        m_builder.addAtom(imageBlockFormat(), imageFormat(attributes));
    }

    // A code block keeps only its text, exactly as written; a line break element is a new line.
    void addCodeBlock(const GumboNode* pre) {
        QString language;
        // Only the first child element is asked for the language, whatever its tag; text before it
        // is skipped and the loop ends after it.
        const GumboVector& children = pre->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type != GUMBO_NODE_ELEMENT) {
                continue;
            }
            // HTML separates classes by any of its white space, not only by spaces.
            static const QRegularExpression separators(QStringLiteral("[ \\t\\n\\f\\r]"));
            const QString classes = text(attribute(child, "class"));
            for (const auto name : QStringView(classes).split(separators, Qt::SkipEmptyParts)) {
                // The prefix is 9 characters long, so "language-cpp" gives "cpp" and a bare
                // "language-" is passed over.
                if (name.startsWith(u"language-") && name.size() > 9) {
                    language = name.mid(9).toString();
                    break;
                }
            }
            break;
        }
        QString code;
        QList<std::pair<const GumboNode*, unsigned>> stack{{pre, 0}};
        while (!stack.isEmpty()) {
            auto& [node, next] = stack.last();
            if (next >= node->v.element.children.length) {
                stack.removeLast();
                continue;
            }
            const auto* child =
                static_cast<const GumboNode*>(node->v.element.children.data[next++]);
            if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                QString piece = QString::fromUtf8(child->v.text.text);
                neutralise(piece);
                code += piece;
            } else if (child->type == GUMBO_NODE_ELEMENT &&
                       child->v.element.tag_namespace == GUMBO_NAMESPACE_HTML &&
                       !isIgnored(child->v.element.tag)) {
                if (child->v.element.tag == GUMBO_TAG_BR) {
                    code += u'\n';
                } else {
                    stack.append({child, 0});
                }
            }
        }
        // With the carriage returns gone, "a\r\nb" holds one break, not two. insertCodeLines()
        // later splits at lineBreak to give each line a block.
        code.remove(u'\r');
        code.replace(u'\n', lineBreak);
        const int serial = m_builder.openTextblock(codeBlockFormat(language), true);
        if (!code.isEmpty()) {
            m_builder.addText(code, m_codeFormat);
        }
        m_builder.closeTextblock(serial);
    }

    Builder m_builder;
    Marks m_marks;
    QTextCharFormat m_codeFormat = codeTextFormat();
};

} // namespace

// Such characters are left out for the check only; the caller stores the address as given. An
// empty address passes, so callers test for that themselves.
bool mayStoreAddress(const QString& address) {
    // Spaces and control characters do not hide a scheme ("java\tscript:").
    static const QRegularExpression ignorable(
        QStringLiteral("[\\x{0000}-\\x{0020}\\x{00A0}\\x{1680}\\x{180E}\\x{2000}-\\x{2029}"
                       "\\x{205F}\\x{3000}]"));
    // Three ways to pass: a listed scheme; a first character that is no letter, as in "/a" or
    // "#top"; or a name that ends or meets something other than a colon, as in "img/a.png".
    // "javascript:x" fails all three: its name meets a colon, and any shorter match is followed by
    // a letter, which the last class excludes as well.
    static const QRegularExpression allowed(
        QStringLiteral("^(?:(?:https?|ftps?|mailto|tel|callto|sms|cid|xmpp):|[^a-z]|"
                       "[a-z0-9+.\\-]+(?:[^a-z0-9+.\\-:]|$))"),
        QRegularExpression::CaseInsensitiveOption);
    QString compact = address;
    compact.remove(ignorable);
    return compact.isEmpty() || allowed.match(compact).hasMatch();
}

QList<ContentBlock> parseBlocks(const QString& html) {
    QList<ContentBlock> blocks;
    withHtmlBody(html.toUtf8(), [&](const GumboNode* body) { blocks = Walker().run(body); });
    return blocks;
}

namespace {

// The code's lines go in as blocks of their own, the first into the cursor's block.
void insertCodeLines(QTextCursor& cursor, const ContentBlock& code) {
    // Counted ahead over all runs, so the last line is known when it comes: lines a, b and c have
    // 2 breaks, b is inserted when the count falls to 1 and gets `middle`, c when it falls to 0
    // and gets `last`.
    qsizetype breaks = 0;
    for (const auto& run : code.runs) {
        breaks += run.text.count(lineBreak);
    }
    QTextBlockFormat middle = codeLineFormat(code.format);
    QTextBlockFormat last = middle;
    // The arguments false and true have no effect here, as a code line that is not the first gets
    // a top margin of 0. The first line has its look from parseContent().
    look::setBlockLook(middle, false, true, {false, false});
    look::setBlockLook(last, false, true, {false, true});
    for (const auto& run : code.runs) {
        const QList<QStringView> pieces = QStringView(run.text).split(lineBreak);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            // A run's first piece continues the current line, since one line can span several
            // runs; only a break starts a block. An empty piece inserts no text, which leaves an
            // empty line as an empty block.
            if (i > 0) {
                cursor.insertBlock(--breaks == 0 ? last : middle, QTextCharFormat());
            }
            if (!pieces[i].isEmpty()) {
                cursor.insertText(pieces[i].toString(), run.format);
            }
        }
    }
}

} // namespace

void parseContent(const QString& html, QTextDocument& document) {
    const QList<ContentBlock> blocks = parseBlocks(html);
    const bool undo = document.isUndoRedoEnabled();
    // This also empties the undo history, so the loading cannot be undone and no earlier step can
    // be applied to the new text.
    document.setUndoRedoEnabled(false);
    document.clear();
    QTextCursor cursor(&document);
    ContainerPath previous;
    bool first = true;
    bool previousWasCode = false;
    for (ContentBlock block : blocks) {
        const ContainerPath path = containersOf(block.format);
        const bool code = blockKind(block.format) == BlockKind::CodeBlock;
        const bool multiline =
            code && std::any_of(block.runs.begin(), block.runs.end(),
                                [](const ContentRun& run) { return run.text.contains(lineBreak); });
        // One-line code is its own last line and gets the bottom padding at once; otherwise
        // insertCodeLines() puts it on the last line. previousWasCode must still describe the
        // block before, so it is updated only afterwards.
        look::setBlockLook(block.format, look::startsTopLevelNode(previous, path, first),
                           previousWasCode, {true, !multiline});
        previousWasCode = code;
        // A cleared document still has one empty block. The first content block takes it over, as
        // inserting one would leave an empty paragraph on top; without any content that empty
        // block is all that remains.
        if (first) {
            cursor.setBlockFormat(block.format);
            cursor.setBlockCharFormat(QTextCharFormat());
        } else {
            // The empty character format keeps the new block from taking over the format of the
            // text before it.
            cursor.insertBlock(block.format, QTextCharFormat());
        }
        if (!multiline) {
            for (const auto& run : block.runs) {
                cursor.insertText(run.text, run.format);
            }
        } else {
            insertCodeLines(cursor, block);
        }
        previous = path;
        first = false;
    }
    document.setUndoRedoEnabled(undo);
}

} // namespace veltan::publications
