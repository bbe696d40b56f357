#pragma once

#include "ContentModel.h"
#include "ContentParser.h"

#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QVariant>

// What the parser of stored content builds with: the block list, and the few rules about text
// that the builder and the walker over the HTML share.
namespace veltan::publications::parsing {

constexpr QChar lineBreak = QChar::LineSeparator;

// The text without controls and noncharacters: an HTML parser reads them back as U+FFFD (or not
// at all), so the content keeps none of them and what is stored reads back unchanged. A carriage
// return that a character reference brought in is the line break that a raw one would have been.
QString storable(QString value);
// Runs of HTML white space as one space each.
QString collapsed(QStringView raw);
// Characters that would change the document's structure if taken literally (U+FFFC is where
// the document keeps an image; the writer never writes a bare one).
void neutralise(QString& value);

// Builds the block list the way a structured editor's schema places content: text outside a
// text block gets a paragraph, content directly in a list gets an item, every item starts with a
// paragraph, and an empty quote, list or item gets an empty paragraph.
class Builder {
public:
    // Deeper quotes and lists are read as plain blocks: no reader follows more, and every block
    // carries its whole container path, so unbounded nesting would cost memory squared.
    static constexpr int maxDepth = 48;

    int depth() const { return static_cast<int>(m_open.size()); }
    // Room for the container, for the item or list it needs around it, and for a list's first
    // item: exactly what opening it can add, so that stored content never needs more room when
    // it is read again.
    bool canNest(ContainerKind kind) const {
        const bool inList = !m_open.isEmpty() && isList(m_open.last().container.kind);
        const int room = kind == ContainerKind::ListItem ? (inList ? 1 : 2)
                         : isList(kind)                  ? (inList ? 3 : 2)
                                                         : (inList ? 2 : 1);
        return depth() + room <= maxDepth;
    }

    void openContainer(ContainerKind kind, int start = 1) {
        closeTextblock();
        if (kind == ContainerKind::ListItem) {
            placeItem();
        } else {
            placeBlock(false);
        }
        push(kind, start, false);
    }

    // Closes the containers opened since depth was `depth`.
    void closeTo(int depth) {
        closeTextblock();
        while (this->depth() > depth) {
            pop();
        }
    }

    // Opens a text block; returns its serial, for closeTextblock(serial).
    int openTextblock(QTextBlockFormat format, bool preserveSpace = false) {
        closeTextblock();
        placeBlock(blockKind(format) == BlockKind::Paragraph);
        m_block = ContentBlock{std::move(format), {}};
        m_inBlock = true;
        m_preserve = preserveSpace;
        return ++m_serial;
    }

    void closeTextblock(int serial) {
        if (m_inBlock && serial == m_serial) {
            closeTextblock();
        }
    }

    void closeTextblock() {
        if (!m_inBlock) {
            return;
        }
        if (!m_preserve) {
            while (!m_block.runs.isEmpty()) {
                QString& last = m_block.runs.last().text;
                while (last.endsWith(u' ')) {
                    last.chop(1);
                }
                if (!last.isEmpty()) {
                    break;
                }
                m_block.runs.removeLast();
            }
        }
        m_inBlock = false;
        emitBlock(std::move(m_block));
    }

    void addText(QStringView raw, const QTextCharFormat& format) {
        const bool preserve = m_inBlock && m_preserve;
        QString value = raw.toString();
        if (!preserve) { // code comes with its line breaks already as U+2028
            // Neutralised first: a separator that becomes a space joins the spaces around it.
            neutralise(value);
            value = collapsed(value);
        }
        if (value.isEmpty()) {
            return;
        }
        if (!m_inBlock) {
            if (value == QLatin1StringView(" ")) {
                return;
            }
            openTextblock(paragraphFormat());
        }
        if (!m_preserve && value.startsWith(u' ') && atLineStart()) {
            value.remove(0, 1);
        }
        if (!value.isEmpty()) {
            m_block.runs.append({std::move(value), format});
        }
    }

    void addLineBreak(const QTextCharFormat& format) {
        if (!m_inBlock) {
            openTextblock(paragraphFormat());
        }
        m_block.runs.append({QString(lineBreak), format});
    }

    void addAtom(QTextBlockFormat format, const QTextCharFormat& object = {}) {
        closeTextblock();
        placeBlock(false);
        ContentBlock block{std::move(format), {}};
        if (object.isImageFormat()) {
            block.runs.append({QString(QChar::ObjectReplacementCharacter), object});
        }
        emitBlock(std::move(block));
    }

    QList<ContentBlock> finish() {
        closeTo(0);
        if (m_blocks.isEmpty()) {
            emitBlock({paragraphFormat(), {}});
        }
        return std::move(m_blocks);
    }

private:
    struct Open {
        ContentContainer container;
        bool implicit;
        bool hasContent;
    };

    static bool isList(ContainerKind kind) {
        return kind == ContainerKind::BulletList || kind == ContainerKind::OrderedList;
    }

    bool atLineStart() const {
        if (m_block.runs.isEmpty()) {
            return true;
        }
        const QString& last = m_block.runs.last().text;
        return last.endsWith(u' ') || last.endsWith(lineBreak);
    }

    void push(ContainerKind kind, int start, bool implicit) {
        m_open.append({{kind, ++m_lastId, start}, implicit, false});
        m_path.append(m_open.last().container);
        m_pathFormatStale = true;
    }

    void pop() {
        if (!m_open.last().hasContent) {
            if (isList(m_open.last().container.kind)) {
                push(ContainerKind::ListItem, 1, true);
                emitBlock({paragraphFormat(), {}});
                pop();
            } else {
                emitBlock({paragraphFormat(), {}});
            }
        }
        m_open.removeLast();
        m_path.removeLast();
        m_pathFormatStale = true;
    }

    // Before a block or a container other than an item: a list needs an item around it, and an
    // item's first block must be a paragraph.
    void placeBlock(bool isParagraph) {
        if (!m_open.isEmpty() && isList(m_open.last().container.kind)) {
            push(ContainerKind::ListItem, 1, true);
        }
        if (!m_open.isEmpty() && m_open.last().container.kind == ContainerKind::ListItem &&
            !m_open.last().hasContent && !isParagraph) {
            emitBlock({paragraphFormat(), {}});
        }
    }

    void placeItem() {
        closeTextblock();
        while (!m_open.isEmpty() && m_open.last().implicit &&
               !isList(m_open.last().container.kind)) {
            pop();
        }
        if (m_open.isEmpty() || !isList(m_open.last().container.kind)) {
            placeBlock(false); // a list as an item's first content still follows its paragraph
            push(ContainerKind::BulletList, 1, true);
        }
    }

    void emitBlock(ContentBlock block) {
        for (auto& open : m_open) {
            open.hasContent = true;
        }
        // One shared value per path: blocks of one container share its storage.
        if (m_pathFormatStale) {
            QTextBlockFormat holder;
            setContainers(holder, m_path);
            m_pathValue = holder.property(ContainersProperty);
            m_pathFormatStale = false;
        }
        if (m_path.isEmpty()) {
            block.format.clearProperty(ContainersProperty);
        } else {
            block.format.setProperty(ContainersProperty, m_pathValue);
        }
        m_blocks.append(std::move(block));
    }

    QList<Open> m_open;
    ContainerPath m_path;
    QVariant m_pathValue;
    bool m_pathFormatStale = true;
    int m_lastId = 0;
    QList<ContentBlock> m_blocks;
    ContentBlock m_block;
    bool m_inBlock = false;
    bool m_preserve = false;
    int m_serial = 0;
};

} // namespace veltan::publications::parsing
