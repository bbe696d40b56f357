/*
 * Changes the document's structure through a cursor: inserts rules and images as blocks of their
 * own, and puts containers around the selected blocks or takes them away. Nesting exists only as a
 * container path on each block, so wrapping and unwrapping rewrite those paths and move no text.
 * Code blocks are handled whole, because their lines hold together only while their paths are
 * equal. Each public edit runs inside one edit block, so it is undone in one step, and renews the
 * look of the blocks it touched.
 */
#include "ContentLook.h"
#include "ContentModel.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace veltan::publications {
namespace {

bool isList(ContainerKind kind) {
    return kind == ContainerKind::BulletList || kind == ContainerKind::OrderedList;
}

// Starts from the block's present format because setBlockFormat replaces it whole; kind, alignment
// and the rest would be lost otherwise.
void setBlockContainers(const QTextBlock& block, const ContainerPath& path) {
    QTextBlockFormat format = block.blockFormat();
    setContainers(format, path);
    QTextCursor(block).setBlockFormat(format);
}

// Places the cursor at the start of the block after the one just inserted, making an empty
// paragraph there when the document ends.
void continueAfter(QTextCursor& cursor, const ContainerPath& containers) {
    // Fails when the inserted block is the document's last; without the new paragraph there would
    // be no text line below the rule or image.
    if (!cursor.movePosition(QTextCursor::NextBlock)) {
        cursor.movePosition(QTextCursor::EndOfBlock);
        cursor.insertBlock(paragraphFormat(containers), QTextCharFormat());
    }
    applyBlockLook(cursor.block());
}

void insertAtomBlock(QTextCursor& cursor, const QTextBlockFormat& format) {
    // After the whole code block, never between two of its lines.
    const QTextBlock last = lastCodeLine(cursor.block());
    // A block's length includes its separator, so this is the position behind its last character:
    // a block at 10 with the text "abc" has length 4, which gives 13.
    cursor.setPosition(last.position() + last.length() - 1);
    cursor.insertBlock(format, QTextCharFormat());
}

// The selected blocks, with the whole of every code block it touches: a container holds all the
// lines of a code block or none.
QList<QTextBlock> selectedBlocks(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    QTextBlock block = firstCodeLine(document->findBlock(cursor.selectionStart()));
    const QTextBlock last = lastCodeLine(document->findBlock(cursor.selectionEnd()));
    QList<QTextBlock> blocks;
    while (block.isValid()) {
        blocks.append(block);
        if (block == last) {
            break;
        }
        block = block.next();
    }
    return blocks;
}

// Needs at least one block. The paths quote 1/list 2/item 3 and quote 1/list 2/item 4 give 2;
// containers below the first difference do not count.
qsizetype commonPrefix(const QList<QTextBlock>& blocks) {
    ContainerPath prefix = containersOf(blocks.first().blockFormat());
    qsizetype length = prefix.size();
    for (const auto& block : blocks) {
        const ContainerPath path = containersOf(block.blockFormat());
        qsizetype same = 0;
        while (same < length && same < path.size() && path[same] == prefix[same]) {
            ++same;
        }
        length = same;
    }
    return length;
}

} // namespace

// Sees only ids already written to blocks. A caller that needs several must count on from the
// result itself, as wrapInContainer does, or it gets the same id again.
int newContainerId(const QTextDocument& document) {
    int highest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const auto& container : containersOf(block.blockFormat())) {
            highest = std::max(highest, container.id);
        }
    }
    return highest + 1;
}

void insertRule(QTextCursor& cursor) {
    const ContainerPath containers = containersOf(cursor.blockFormat());
    cursor.beginEditBlock();
    insertAtomBlock(cursor, ruleFormat(containers));
    applyBlockLook(cursor.block());
    continueAfter(cursor, containers);
    cursor.endEditBlock();
}

void insertImage(QTextCursor& cursor, const ImageAttributes& attributes) {
    const ContainerPath containers = containersOf(cursor.blockFormat());
    cursor.beginEditBlock();
    insertAtomBlock(cursor, imageBlockFormat(containers));
    cursor.insertImage(imageFormat(attributes));
    applyBlockLook(cursor.block());
    continueAfter(cursor, containers);
    cursor.endEditBlock();
}

void wrapInContainer(QTextCursor& cursor, ContainerKind kind) {
    QList<QTextBlock> blocks = selectedBlocks(cursor);
    QTextDocument& document = *cursor.document();
    qsizetype prefix = commonPrefix(blocks);
    const ContainerPath first = containersOf(blocks.first().blockFormat());
    // A container directly inside a list would need an item of its own: wrap the whole list.
    if (prefix > 0 && isList(first[prefix - 1].kind)) {
        // With the paths quote 1/list 2/item 3 and quote 1/list 2/item 4 the prefix drops from 2
        // to 1 and the range grows to all adjoining blocks of list 2. A new quote then lands
        // between quote 1 and list 2.
        const int listId = first[prefix - 1].id;
        --prefix;
        auto holdsList = [&](const QTextBlock& block) {
            const ContainerPath path = containersOf(block.blockFormat());
            return path.size() > prefix && path[prefix].id == listId;
        };
        while (blocks.first().previous().isValid() && holdsList(blocks.first().previous())) {
            blocks.prepend(blocks.first().previous());
        }
        while (blocks.last().next().isValid() && holdsList(blocks.last().next())) {
            blocks.append(blocks.last().next());
        }
    }
    int id = newContainerId(document);
    const ContentContainer wrapper{
        kind == ContainerKind::ListItem ? ContainerKind::BulletList : kind, id++, 1};
    cursor.beginEditBlock();
    int itemOf = -1; // id of the container that the current item gathers
    int itemId = 0;
    // Has to be filled before any path changes: continuesCode compares a line's containers with
    // those of the line above, which the loop below has already rewritten by the time it reaches
    // the line.
    QList<bool> continuesItem; // the lines of a code block share one item
    for (const auto& block : blocks) {
        continuesItem.append(continuesCode(block));
    }
    for (qsizetype at = 0; at < blocks.size(); ++at) {
        const QTextBlock& block = blocks[at];
        ContainerPath path = containersOf(block.blockFormat());
        ContainerPath wrapped = path.mid(0, prefix);
        wrapped.append(wrapper);
        if (isList(wrapper.kind)) {
            // One item per block, or per container that followed the prefix.
            const int gathered = path.size() > prefix ? path[prefix].id : -1;
            // Two plain paragraphs both have -1 here and become two items; two blocks of the same
            // quote share its id and stay in one item.
            if (!continuesItem[at] && (gathered < 0 || gathered != itemOf)) {
                itemId = id++;
                itemOf = gathered;
            }
            wrapped.append({ContainerKind::ListItem, itemId, 1});
        }
        wrapped.append(path.mid(prefix));
        setBlockContainers(block, wrapped);
    }
    // A second pass, so that each look is set when all the new paths are in place.
    for (const auto& block : blocks) {
        applyBlockLook(block);
    }
    if (blocks.last().next().isValid()) {
        applyBlockLook(blocks.last().next());
    }
    cursor.endEditBlock();
}

void unwrapContainer(QTextCursor& cursor, ContainerKind kind) {
    const QList<QTextBlock> blocks = selectedBlocks(cursor);
    cursor.beginEditBlock();
    for (const auto& block : blocks) {
        ContainerPath path = containersOf(block.blockFormat());
        // Searches from the innermost container outwards and removes one match per block. For
        // ListItem any list matches and its item goes with it: quote 1/list 2/item 3 becomes quote
        // 1. A block without a match keeps its path.
        for (qsizetype i = path.size() - 1; i >= 0; --i) {
            const bool match =
                kind == ContainerKind::ListItem ? isList(path[i].kind) : path[i].kind == kind;
            if (!match) {
                continue;
            }
            const bool withItem = isList(path[i].kind) && i + 1 < path.size() &&
                                  path[i + 1].kind == ContainerKind::ListItem;
            path.remove(i, withItem ? 2 : 1);
            break;
        }
        setBlockContainers(block, path);
    }
    for (const auto& block : blocks) {
        applyBlockLook(block);
    }
    if (blocks.last().next().isValid()) {
        applyBlockLook(blocks.last().next());
    }
    cursor.endEditBlock();
}

} // namespace veltan::publications
