#include "EditorPaste.h"

#include "ContentModel.h"
#include "EditorCommands.h"
#include "LinkDetection.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFragment>

namespace veltan::publications {

using namespace veltan::publications;

namespace EditorPaste {

namespace {

// Container ids of the pasted document moved above every id of the target, so a pasted list
// never continues a list of the document by accident.
void renumberContainers(QTextDocument& pasted, int firstFreeId) {
    for (QTextBlock block = pasted.begin(); block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        ContainerPath path = containersOf(format);
        if (path.isEmpty()) {
            continue;
        }
        for (auto& container : path) {
            container.id += firstFreeId;
        }
        setContainers(format, path);
        QTextCursor(block).setBlockFormat(format);
    }
}

bool linkedOrCode(const QTextBlock& block, int from, int to) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.position() < to && fragment.position() + fragment.length() > from &&
            (!linkHref(fragment.charFormat()).isEmpty() ||
             hasMark(fragment.charFormat(), Mark::Code))) {
            return true;
        }
    }
    return false;
}

void linkAddresses(const QTextBlock& block) {
    for (const auto& found : LinkDetection::findAll(block.text())) {
        const int from = block.position() + found.start;
        const int to = from + found.length;
        if (linkedOrCode(block, from, to)) {
            continue;
        }
        QTextCursor link(block);
        link.setPosition(from);
        link.setPosition(to, QTextCursor::KeepAnchor);
        EditorCommands::setLink(link, found.href);
    }
}

QString paragraphsOf(const QString& text) {
    QString html;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    }
    return html;
}

} // namespace

void fixLinks(QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString href = linkHref(fragment.charFormat());
            if (!href.isEmpty() && !LinkDetection::acceptedHref(href)) {
                QTextCursor unlink(&document);
                unlink.setPosition(fragment.position());
                unlink.setPosition(fragment.position() + fragment.length(),
                                   QTextCursor::KeepAnchor);
                EditorCommands::setLink(unlink, QString());
            }
        }
        if (!EditorCommands::isCode(block)) {
            linkAddresses(block);
        }
    }
}

// The text engine pastes a fragment's first block into the block at the cursor and the text after
// the cursor into the fragment's last block, each keeping that block's format; a code block at
// either end would lose its first line to the paragraph or take the paragraph's text. An empty
// paragraph at that end takes the join instead.
void padCodeAtTheEnds(QTextDocument& pasted) {
    const QTextBlockFormat first = pasted.firstBlock().blockFormat();
    if (blockKind(first) == BlockKind::CodeBlock) {
        QTextCursor start(&pasted);
        start.insertBlock(first, QTextCharFormat());
        start.movePosition(QTextCursor::Start);
        start.setBlockFormat(paragraphFormat(containersOf(first)));
    }
    const QTextBlockFormat last = pasted.lastBlock().blockFormat();
    if (blockKind(last) == BlockKind::CodeBlock) {
        QTextCursor end(&pasted);
        end.movePosition(QTextCursor::End);
        end.insertBlock(paragraphFormat(containersOf(last)), QTextCharFormat());
    }
}

void insert(QTextCursor& cursor, const QString& html, const QString& plainText) {
    QString text = plainText;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    cursor.beginEditBlock();
    if (cursor.hasSelection()) {
        cursor.removeSelectedText();
    }
    if (EditorCommands::isCode(cursor.block())) {
        EditorCommands::insertCodeText(cursor, text);
    } else {
        QTextDocument pasted;
        parseContent(html.isEmpty() ? paragraphsOf(text) : html, pasted);
        fixLinks(pasted);
        renumberContainers(pasted, newContainerId(*cursor.document()));
        padCodeAtTheEnds(pasted);
        cursor.insertFragment(QTextDocumentFragment(&pasted));
        applyContentLook(*cursor.document());
    }
    cursor.endEditBlock();
}

} // namespace EditorPaste

} // namespace veltan::publications
