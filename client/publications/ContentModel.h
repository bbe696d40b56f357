#pragma once

// Publication content as one QTextDocument, shared by the read-only view and the editor.
//
// The stored HTML vocabulary travels in the document as our own format properties (never as Qt's
// look): one QTextBlock is one text block of the content (paragraph, heading, code block) or one
// atom (horizontal rule, block image); the quotes, lists and list items around a block are its
// container path. The look (fonts, margins, decorations) is derived from these properties by
// applyContentLook() and ContentDecorations; serialiseContent() reads only these properties.
//
// How the editor keeps a document serialisable:
//   - Change the kind of a block with QTextCursor::setBlockFormat(paragraphFormat(...)),
//     headingFormat(level, ...), codeBlockFormat(language, ...); keep the block's containers by
//     passing containersOf(cursor.blockFormat()). Atoms: insertRule(cursor), insertImage(cursor,
//     attributes) — each makes a block of its own.
//   - Marks: mergeCharFormat(markFormat(Mark::Bold, true)); links:
//   mergeCharFormat(linkFormat(href))
//     (an empty href removes the link). The mark properties are what is written, the look follows.
//   - Hard line break: insert QChar::LineSeparator (U+2028).
//   - A code block is one QTextBlock per line of its code, so that an edit lays out one line
//     rather than the whole code: the first line has codeBlockFormat(), every further line
//     codeLineFormat() of it (a new line of code: insertBlock(codeLineFormat(...))). A block made
//     with codeBlockFormat() right after code starts a code block of its own (another <pre>).
//   - Lists and quotes: a block's containers run from the outermost to the innermost. A list's
//     direct children are list items; every item starts with a paragraph. Blocks of one quote,
//     list or item carry the same container (same id); a new container takes
//     newContainerId(document). wrapInContainer()/unwrapContainer() do the common cases.
//   - After a structural change call applyContentLook(document) (or applyBlockLook(block) for the
//     blocks you touched and the one after them) so margins and fonts follow the properties.
//   - Images: the block holds one U+FFFC with imageFormat(attributes); its src is the stored
//     address, never carrying the access token (ImageAddress.h adds the token for display only).
//
// Nothing from the content is ever executed: the parser keeps only the vocabulary, and the
// document never loads a resource by itself (images are added by ContentImages).

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextFormat>
#include <QTextImageFormat>
#include <optional>

class QTextBlock;
class QTextCursor;
class QTextDocument;

namespace veltan::publications {

// Format property ids. Block format properties:
enum ContentProperty : int {
    BlockKindProperty = QTextFormat::UserProperty + 0x5600, // int, BlockKind
    HeadingLevelProperty,                                   // int 1..6, headings only
    AlignmentProperty,    // int, TextAlign; paragraphs and headings; absent: never aligned
    CodeLanguageProperty, // QString; code blocks; absent or empty: no language
    ContainersProperty,   // opaque; use containersOf()/setContainers()
    // Character format properties (each a bool, absent means false):
    BoldProperty,
    ItalicProperty,
    UnderlineProperty,
    StrikeProperty,
    CodeProperty,
    LinkHrefProperty, // QString, the link's href as stored; absent or empty: no link
    // Image character properties (QString each; absent: attribute not written):
    ImageSrcProperty, // the stored address, without the access token
    ImageAltProperty,
    ImageTitleProperty,
    ImageWidthProperty,
    ImageHeightProperty,
    // Block format property (bool): a code line that continues the code block above it.
    CodeContinuesProperty,
};

enum class BlockKind { Paragraph = 0, Heading, CodeBlock, Rule, Image };
enum class TextAlign { None = 0, Left, Center, Right, Justify };
enum class Mark { Bold, Italic, Underline, Strike, Code };
enum class ContainerKind { Quote = 0, BulletList, OrderedList, ListItem };

struct ContentContainer {
    ContainerKind kind = ContainerKind::Quote;
    int id = 0;    // unique within the document
    int start = 1; // ordered lists: the number of the first item
    bool operator==(const ContentContainer&) const = default;
};
using ContainerPath = QList<ContentContainer>;

struct ImageAttributes {
    QString src; // stored address, no token
    std::optional<QString> alt, title, width, height;
    bool operator==(const ImageAttributes&) const = default;
};

// --- Parsing and writing -------------------------------------------------------------------

// Replaces the whole content of `document` with `html`, reduced to the vocabulary. Never
// executes or loads anything; any input (hostile, huge, broken) gives a valid document.
void parseContent(const QString& html, QTextDocument& document);

// The stored HTML of the document (never QTextDocument::toHtml()); image addresses are written
// without the access token.
QString serialiseContent(const QTextDocument& document);

// --- Reading properties ----------------------------------------------------------------------

BlockKind blockKind(const QTextBlockFormat& format);
int headingLevel(const QTextBlockFormat& format);
TextAlign textAlign(const QTextBlockFormat& format);
QString codeLanguage(const QTextBlockFormat& format);
ContainerPath containersOf(const QTextBlockFormat& format);
void setContainers(QTextBlockFormat& format, const ContainerPath& containers);
bool hasMark(const QTextCharFormat& format, Mark mark);
QString linkHref(const QTextCharFormat& format);
bool isContentImage(const QTextFormat& format);
ImageAttributes imageAttributes(const QTextFormat& format);

// --- Code blocks, one QTextBlock per line ---------------------------------------------------

// True for a code line that continues the code block above it: it carries codeLineFormat() and
// the block above is code in the same containers. Any edit that separates them therefore leaves
// two valid code blocks, never a line without its block.
bool continuesCode(const QTextBlock& block);
QTextBlock firstCodeLine(QTextBlock line);
QTextBlock lastCodeLine(QTextBlock line);
// The format of a further line of the code block whose line has `format`.
QTextBlockFormat codeLineFormat(QTextBlockFormat format);
// The code of the block that starts at `firstLine`, its lines joined by "\n" (one code unit per
// line break, so offsets in it match the lines' text).
QString codeText(const QTextBlock& firstLine);

// --- Making blocks and marks (the look is set as well) ----------------------------------------

QTextBlockFormat paragraphFormat(const ContainerPath& containers = {},
                                 TextAlign align = TextAlign::None);
QTextBlockFormat headingFormat(int level, const ContainerPath& containers = {},
                               TextAlign align = TextAlign::None);
QTextBlockFormat codeBlockFormat(const QString& language, const ContainerPath& containers = {});
QTextBlockFormat ruleFormat(const ContainerPath& containers = {});
QTextBlockFormat imageBlockFormat(const ContainerPath& containers = {});
// Sets the alignment of a paragraph or heading format (TextAlign::None removes it).
void setTextAlign(QTextBlockFormat& format, TextAlign align);

QTextCharFormat markFormat(Mark mark, bool on);
QTextCharFormat linkFormat(const QString& href);
QTextImageFormat imageFormat(const ImageAttributes& attributes);
// The resource name under which a view registers the fetched picture of `src`; never an address
// that the text engine could fetch by itself.
QString imageResourceName(const QString& src);

// A new block of its own after the cursor's block, holding the rule or image; the cursor ends
// after it. The new block takes the containers of the cursor's block.
void insertRule(QTextCursor& cursor);
void insertImage(QTextCursor& cursor, const ImageAttributes& attributes);

int newContainerId(const QTextDocument& document);
// Wraps the blocks of the cursor's selection (or its block) in a quote, a bullet list or an
// ordered list (one item per block); unwrapContainer removes the innermost container of `kind`
// from those blocks.
void wrapInContainer(QTextCursor& cursor, ContainerKind kind);
void unwrapContainer(QTextCursor& cursor, ContainerKind kind);

// --- Look ------------------------------------------------------------------------------------

// Sets fonts and margins of every block and fragment from the vocabulary properties: top-level
// blocks 10 px apart, lists indented 30 px, quotes 13 px (3 px bar + 10 px), code blocks padded
// 10 px in the monospaced face, marks as bold/italic/underline/strike/monospace, links as anchors.
void applyContentLook(QTextDocument& document);
void applyBlockLook(const QTextBlock& block);
// Sets the block's margins again where they no longer fit its place, as after a plain deletion
// that joined two lines of code or the end of a code block with what follows; true when it
// changed the block (a change of the document like any other).
bool refreshBlockPlace(const QTextBlock& block);
// Gives the text of a code block the monospaced face where it lacks it, as after text that the
// text item put in by itself (an input method, a drop); true when it changed the block.
bool refreshCodeFont(const QTextBlock& block);

} // namespace veltan::publications
