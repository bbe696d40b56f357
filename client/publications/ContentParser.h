#pragma once

#include "ContentModel.h"

#include <QList>

// The parser's result before it goes into a document: one entry per QTextBlock to be.
namespace veltan::publications {

struct ContentRun {
    QString text; // U+2028 for a line break; U+FFFC with an image format for an image
    QTextCharFormat format;
};

struct ContentBlock {
    QTextBlockFormat format;
    QList<ContentRun> runs;
};

// `html` reduced to the vocabulary; never empty (at least one empty paragraph).
QList<ContentBlock> parseBlocks(const QString& html);

// True for an address that a link or image may keep: the web, mail, phone and other harmless
// schemes, and addresses without a scheme; never javascript:, data:, file: and the like.
bool mayStoreAddress(const QString& address);

} // namespace veltan::publications
