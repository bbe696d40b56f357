#pragma once

#include <QString>

namespace veltan::highlighting {

// Changes made to highlight.js's own files as they are loaded, so that Qt 6.4's JavaScript engine
// runs them with the answers node gives. Each patch fails loudly (an empty result) when the text
// it expects is not there, so a different library version cannot slip through half patched.
namespace GrammarPatches {

// The library core. Empty when a patch no longer applies.
QString core(const QString& source);

// One grammar file. Unicode property classes (\p{L}, \p{XID_Start} …) are spelled out as code
// point ranges and the unicode flag is dropped, both of which this engine mishandles.
QString grammar(const QString& source);

} // namespace GrammarPatches

} // namespace veltan::highlighting
