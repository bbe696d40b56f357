/*
 * Treats consecutive text blocks, one per line of code, as a single code block. continuesCode
 * decides whether a block belongs to the line above it, and the walks up, down and through the
 * text all stop where that test fails, which includes the end of the document.
 */
#include "ContentModel.h"

#include <QTextBlock>

namespace veltan::publications {

bool continuesCode(const QTextBlock& block) {
    if (!block.isValid()) {
        return false;
    }
    const QTextBlockFormat format = block.blockFormat();
    if (blockKind(format) != BlockKind::CodeBlock || !format.boolProperty(CodeContinuesProperty)) {
        return false;
    }
    const QTextBlock previous = block.previous();
    if (!previous.isValid()) {
        return false;
    }
    const QTextBlockFormat above = previous.blockFormat();
    return blockKind(above) == BlockKind::CodeBlock &&
           above.stringProperty(ContainersProperty) == format.stringProperty(ContainersProperty);
}

QTextBlock firstCodeLine(QTextBlock line) {
    while (continuesCode(line)) {
        line = line.previous();
    }
    return line;
}

QTextBlock lastCodeLine(QTextBlock line) {
    while (continuesCode(line.next())) {
        line = line.next();
    }
    return line;
}

// For the lines after the first only: a first line with this property would join a code block
// directly above it in the same containers.
QTextBlockFormat codeLineFormat(QTextBlockFormat format) {
    format.setProperty(CodeContinuesProperty, true);
    return format;
}

QString codeText(const QTextBlock& firstLine) {
    QString code = firstLine.text();
    for (QTextBlock line = firstLine.next(); continuesCode(line); line = line.next()) {
        code += u'\n';
        code += line.text();
    }
    code.replace(QChar::LineSeparator, u'\n');
    return code;
}

} // namespace veltan::publications
