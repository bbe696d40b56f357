/*
 * Translates between the content model and Qt text formats, in which each fact is kept under a
 * property of its own. Readers and builders work on the same properties, so the two sides have to
 * change together. Block builders start from blockOf, which sets kind and containers; the readers
 * replace a missing or out-of-range kind, level or alignment with a usable value. Alignment, marks
 * and links are also passed to the look helpers, but are read back from the model's properties
 * alone.
 */
#include "ContentLook.h"
#include "ContentModel.h"

#include <QUrl>

namespace veltan::publications {
namespace {

bool flag(const QTextFormat& format, int property) {
    return format.boolProperty(property);
}

// An absent property means that the attribute was not given, which differs from one given as an
// empty text; `optional` keeps the same distinction when reading.
void setOptional(QTextFormat& format, int property, const std::optional<QString>& value) {
    if (value) {
        format.setProperty(property, *value);
    } else {
        format.clearProperty(property);
    }
}

std::optional<QString> optional(const QTextFormat& format, int property) {
    if (!format.hasProperty(property)) {
        return std::nullopt;
    }
    return format.stringProperty(property);
}

int markProperty(Mark mark) {
    switch (mark) {
    case Mark::Bold:
        return BoldProperty;
    case Mark::Italic:
        return ItalicProperty;
    case Mark::Underline:
        return UnderlineProperty;
    case Mark::Strike:
        return StrikeProperty;
    case Mark::Code:
        return CodeProperty;
    }
    return BoldProperty;
}

QTextBlockFormat blockOf(BlockKind kind, const ContainerPath& containers) {
    QTextBlockFormat format;
    format.setProperty(BlockKindProperty, static_cast<int>(kind));
    setContainers(format, containers);
    return format;
}

} // namespace

// A missing property reads as 0. The upper bound relies on Image being the last kind: one added
// behind it would be read as Paragraph here.
BlockKind blockKind(const QTextBlockFormat& format) {
    const int kind = format.intProperty(BlockKindProperty);
    return kind >= 0 && kind <= static_cast<int>(BlockKind::Image) ? static_cast<BlockKind>(kind)
                                                                   : BlockKind::Paragraph;
}

// A missing level reads as 0 and becomes 1; a stored 9 becomes 6.
int headingLevel(const QTextBlockFormat& format) {
    return std::clamp(format.intProperty(HeadingLevelProperty), 1, 6);
}

TextAlign textAlign(const QTextBlockFormat& format) {
    const int align = format.intProperty(AlignmentProperty);
    return align >= 0 && align <= static_cast<int>(TextAlign::Justify)
               ? static_cast<TextAlign>(align)
               : TextAlign::None;
}

QString codeLanguage(const QTextBlockFormat& format) {
    return format.stringProperty(CodeLanguageProperty);
}

// Stored as text ("kind.id.start" per container, joined by "/"): QTextFormat hashes a string
// property by its value, so documents with many lists and quotes keep their formats apart.
ContainerPath containersOf(const QTextBlockFormat& format) {
    // The text "1.7.3" reads as kind 1, id 7, start 3. A part without exactly three fields or with
    // a kind out of range is dropped and deeper containers move up one level; a field that is no
    // number reads as 0.
    const QString text = format.stringProperty(ContainersProperty);
    ContainerPath path;
    for (const auto part : QStringView(text).split(u'/', Qt::SkipEmptyParts)) {
        const auto fields = part.split(u'.');
        if (fields.size() != 3) {
            continue;
        }
        const int kind = fields[0].toInt();
        if (kind < 0 || kind > static_cast<int>(ContainerKind::ListItem)) {
            continue;
        }
        path.append({static_cast<ContainerKind>(kind), fields[1].toInt(), fields[2].toInt()});
    }
    return path;
}

// continuesCode compares this text directly, so equal paths must always produce equal text. An
// empty path removes the property, which then reads as an empty string.
void setContainers(QTextBlockFormat& format, const ContainerPath& containers) {
    if (containers.isEmpty()) {
        format.clearProperty(ContainersProperty);
        return;
    }
    QString text;
    for (const auto& container : containers) {
        if (!text.isEmpty()) {
            text += u'/';
        }
        text += QString::number(static_cast<int>(container.kind)) + u'.' +
                QString::number(container.id) + u'.' + QString::number(container.start);
    }
    format.setProperty(ContainersProperty, text);
}

bool hasMark(const QTextCharFormat& format, Mark mark) {
    return flag(format, markProperty(mark));
}

QString linkHref(const QTextCharFormat& format) {
    return format.stringProperty(LinkHrefProperty);
}

// An image format that lacks the source property is not treated as content, since its picture
// could not be looked up.
bool isContentImage(const QTextFormat& format) {
    return format.isImageFormat() && format.hasProperty(ImageSrcProperty);
}

ImageAttributes imageAttributes(const QTextFormat& format) {
    return {format.stringProperty(ImageSrcProperty), optional(format, ImageAltProperty),
            optional(format, ImageTitleProperty), optional(format, ImageWidthProperty),
            optional(format, ImageHeightProperty)};
}

QTextBlockFormat paragraphFormat(const ContainerPath& containers, TextAlign align) {
    QTextBlockFormat format = blockOf(BlockKind::Paragraph, containers);
    setTextAlign(format, align);
    return format;
}

QTextBlockFormat headingFormat(int level, const ContainerPath& containers, TextAlign align) {
    QTextBlockFormat format = blockOf(BlockKind::Heading, containers);
    format.setProperty(HeadingLevelProperty, std::clamp(level, 1, 6));
    setTextAlign(format, align);
    return format;
}

// Describes the first line of a code block; the lines below it take this format through
// codeLineFormat. An empty language is not stored and reads back as empty.
QTextBlockFormat codeBlockFormat(const QString& language, const ContainerPath& containers) {
    QTextBlockFormat format = blockOf(BlockKind::CodeBlock, containers);
    if (!language.isEmpty()) {
        format.setProperty(CodeLanguageProperty, language);
    }
    return format;
}

QTextBlockFormat ruleFormat(const ContainerPath& containers) {
    return blockOf(BlockKind::Rule, containers);
}

QTextBlockFormat imageBlockFormat(const ContainerPath& containers) {
    return blockOf(BlockKind::Image, containers);
}

// Writes the alignment twice: the model's property is what textAlign reads, Qt's own alignment is
// what the layout follows. Setting just one would let the stored and the visible alignment differ.
void setTextAlign(QTextBlockFormat& format, TextAlign align) {
    if (align == TextAlign::None) {
        format.clearProperty(AlignmentProperty);
    } else {
        format.setProperty(AlignmentProperty, static_cast<int>(align));
    }
    format.setAlignment(look::qtAlignment(align));
}

// Switching off stores an explicit false instead of leaving the property out, because merging a
// format into existing text changes only the properties it contains.
QTextCharFormat markFormat(Mark mark, bool on) {
    QTextCharFormat format;
    format.setProperty(markProperty(mark), on);
    look::setMarkLook(format, mark, on);
    return format;
}

QTextCharFormat linkFormat(const QString& href) {
    QTextCharFormat format;
    format.setProperty(LinkHrefProperty, href);
    look::setLinkLook(format, href);
    return format;
}

QTextImageFormat imageFormat(const ImageAttributes& attributes) {
    QTextImageFormat format;
    format.setProperty(ImageSrcProperty, attributes.src);
    setOptional(format, ImageAltProperty, attributes.alt);
    setOptional(format, ImageTitleProperty, attributes.title);
    setOptional(format, ImageWidthProperty, attributes.width);
    setOptional(format, ImageHeightProperty, attributes.height);
    format.setName(imageResourceName(attributes.src));
    return format;
}

// The source "a/b c" becomes "veltan-image:a%2Fb%20c". Resources are registered and looked up by
// this name, so both sides have to build it here.
QString imageResourceName(const QString& src) {
    // A scheme of our own that no engine fetches; the address itself only as encoded path.
    return QStringLiteral("veltan-image:") + QString::fromLatin1(QUrl::toPercentEncoding(src));
}

} // namespace veltan::publications
