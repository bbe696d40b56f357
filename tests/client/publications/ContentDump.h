/*
 * Walks the blocks of a QTextDocument in order and writes each as one line: the block's own
 * attributes first, then the containers around it, then its fragments between braces. A failed
 * string comparison thus points at the block and the fragment that differ.
 */
#pragma once

#include "ContentModel.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

// A text picture of a document's vocabulary (kinds, attributes, containers with ids renumbered
// by first appearance, fragments with their marks), for comparing two documents.
inline QString dumpContent(const QTextDocument& document) {
    using namespace veltan::publications;
    QString out;
    QHash<int, int> ids;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        out += QStringLiteral("[%1 h%2 a%3 '%4'")
                   .arg(static_cast<int>(blockKind(format)))
                   .arg(blockKind(format) == BlockKind::Heading ? headingLevel(format) : 0)
                   .arg(static_cast<int>(textAlign(format)))
                   .arg(codeLanguage(format));
        if (continuesCode(block)) {
            out += QStringLiteral(" +line");
        }
        for (const auto& container : containersOf(format)) {
            // Ids 7, 9, 7 print as 1, 2, 1, so two documents that group blocks alike match
            // whatever ids they carry. The right side of the assignment is evaluated first, so
            // size() is read before the new entry goes in and numbering starts at 1.
            const int id = ids.contains(container.id) ? ids[container.id]
                                                      : (ids[container.id] = ids.size() + 1);
            out += QStringLiteral(" c%1.%2.%3")
                       .arg(static_cast<int>(container.kind))
                       .arg(id)
                       .arg(container.start);
        }
        out += u']';
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            out += u'{' + it.fragment().text() + u'|';
            for (const Mark mark :
                 {Mark::Bold, Mark::Italic, Mark::Underline, Mark::Strike, Mark::Code}) {
                out += hasMark(f, mark) ? u'1' : u'0';
            }
            out += linkHref(f);
            if (isContentImage(f)) {
                const auto image = imageAttributes(f);
                // A missing attribute prints as "-", which keeps it apart from one that is present
                // but empty.
                out += QStringLiteral("|img ") + image.src + u' ' +
                       image.alt.value_or(QStringLiteral("-")) + u' ' +
                       image.title.value_or(QStringLiteral("-")) + u' ' +
                       image.width.value_or(QStringLiteral("-")) + u' ' +
                       image.height.value_or(QStringLiteral("-"));
            }
            out += u'}';
        }
        out += u'\n';
    }
    return out;
}
