#pragma once

#include "PublicationRecord.h"

#include <QString>

namespace veltan::publications {

// The text content of an HTML text, as a page would give it: tags and comments dropped (a tag
// left open at the end drops the rest), character references decoded, white space as it stands.
// Nothing is loaded or run, and it takes time in proportion to the text however deeply nested.
QString htmlTextContent(const QString& html);

// Line breaks and empty paragraphs become one marker character each, so that after the text is
// taken every run of markers reads as one space.
QString withBreakMarkers(const QString& html);
QString collapseBreakMarkers(QString text);

// The plain text of a card and of the screens' search. News: line breaks and empty paragraphs
// become one space, ends trimmed. Article: the text content unchanged.
QString publicationExcerpt(const QString& html, PublicationKind kind);

// What a card shows of an excerpt: one flowing text, as a page lays out a paragraph. Every run of
// HTML white space (the line breaks of a code block included) is one space and the ends are
// dropped. Only as much of `text` is read as gives `limit` characters.
QString flowingText(QStringView text, qsizetype limit);

} // namespace veltan::publications
