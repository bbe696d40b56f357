#pragma once

#include <QString>

class QTextCursor;
class QTextDocument;

namespace veltan::publications {

// Pasted content enters the document the way loaded content does: HTML goes through the content
// parser (so it is reduced to the vocabulary, and "data:" images, scripts and foreign link schemes
// never arrive), plain text becomes paragraphs, and addresses in the pasted text become links.
namespace EditorPaste {

// Replaces the cursor's selection with the pasted content, as one edit. In a code block only the
// plain text is pasted, its line breaks becoming the code's.
void insert(QTextCursor& cursor, const QString& html, const QString& plainText);

// In `document`: removes links whose scheme is not accepted and links the addresses found in the
// text of its non-code blocks that are not links yet.
void fixLinks(QTextDocument& document);

} // namespace EditorPaste

} // namespace veltan::publications
