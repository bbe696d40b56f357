#pragma once

#include "CodeHighlighter.h"

namespace veltan::highlighting {

// Answers every request with no spans, yet still later and never inside request(), so code that
// uses it meets the same timing as with a real engine.
class NullHighlighter : public CodeHighlighter {
    Q_OBJECT
public:
    using CodeHighlighter::CodeHighlighter;
    quint64 request(const QString& code, const QString& language) override;

private:
    quint64 m_lastTicket = 0;
};

} // namespace veltan::highlighting
