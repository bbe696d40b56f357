#include "ContentCount.h"

#include "ContentModel.h"

#include <QTextBlock>
#include <QTextDocument>

namespace veltan::publications {

ContentCount countContent(const QTextDocument& document) {
    // Leaves without text of their own (images, line breaks, rules) count as one space each;
    // in code a line break is the code's own newline: one character that joins words.
    qsizetype characters = 0;
    int words = 0;
    bool inWord = false;
    bool firstBlock = true;
    auto separate = [&] { inWord = false; };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const BlockKind kind = blockKind(block.blockFormat());
        const QString text = block.text();
        if (kind == BlockKind::Rule) {
            // A leaf block: its space, with the block separator before it.
            characters += 1;
            separate();
            firstBlock = false;
            continue;
        }
        if (continuesCode(block)) {
            characters += 1; // the code's own line break, which joins words
        } else if (!firstBlock) {
            separate();
        }
        firstBlock = false;
        const bool code = kind == BlockKind::CodeBlock;
        characters += text.size();
        for (const QChar c : text) {
            const bool breaks = c == u' ' || (c == QChar::ObjectReplacementCharacter && !code) ||
                                (c == QChar::LineSeparator && !code);
            if (breaks) {
                separate();
            } else if (!inWord) {
                inWord = true;
                ++words;
            }
        }
    }
    return {words, static_cast<int>(characters)};
}

} // namespace veltan::publications
