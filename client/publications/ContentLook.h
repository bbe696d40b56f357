#pragma once

#include "ContentModel.h"

#include <QStringList>

// The look that the stored classes give the content, as Qt text formats. Shared by the parser
// (which builds formats with their look at once) and applyContentLook (after edits).
namespace veltan::publications::look {

inline constexpr qreal blockSpacing = 10; // between top-level blocks
inline constexpr qreal listIndent = 30;   // "ml-7.5"
inline constexpr qreal quoteBar = 3;      // "border-l-3"
inline constexpr qreal quotePadding = 10; // "pl-2.5"
inline constexpr qreal codePadding = 10;  // "p-2.5"
inline constexpr qreal codeRadius = 5;    // "rounded-[5px]"
inline constexpr qreal ruleHeight = 1;
inline constexpr qreal lineHeight = 20; // of the 14 px text

Qt::Alignment qtAlignment(TextAlign align);
QStringList monospaceFamilies();

void setMarkLook(QTextCharFormat& format, Mark mark, bool on);
void setLinkLook(QTextCharFormat& format, const QString& href);
// The look of a text fragment from its marks; `inCode`: inside a code block (plain monospace).
void setFragmentLook(QTextCharFormat& format, bool inCode);

// Where a code line sits in its code block: the padding of the box goes above the first line
// and below the last.
struct CodeLinePlace {
    bool first = true;
    bool last = true;
};

// Margins and line height of a block from its kind and containers; `afterCode`: the block
// follows a code block, whose bottom padding Qt's collapsing margins would otherwise swallow;
// `startsTopLevelNode`: the block begins a new top-level node that is not the first of the
// document; `place`: for a code line, where it sits in its code block.
void setBlockLook(QTextBlockFormat& format, bool startsTopLevelNode, bool afterCode = false,
                  CodeLinePlace place = {});

// Whether `block` begins a top-level node other than the first (given the previous block).
bool startsTopLevelNode(const ContainerPath& previous, const ContainerPath& current, bool first);

} // namespace veltan::publications::look
