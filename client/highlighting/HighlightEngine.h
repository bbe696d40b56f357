#pragma once

#include <QJSEngine>
#include <QJSValue>
#include <QStringList>
#include <functional>
#include <optional>

#include "CodeHighlighter.h"

namespace veltan::highlighting {

// Lets a detection running in JavaScript ask C++ whether its answer is still wanted.
class StopProbe : public QObject {
    Q_OBJECT
public:
    std::function<bool()> check;
    Q_INVOKABLE bool stopped() const;
};

// highlight.js with all of its grammars in one JavaScript engine. Synchronous and bound to the
// thread that creates it, like the QJSEngine inside; JsCodeHighlighter runs one on a worker
// thread, the probe tool and the benchmarks use it directly.
class HighlightEngine {
public:
    HighlightEngine();
    HighlightEngine(const HighlightEngine&) = delete;
    HighlightEngine& operator=(const HighlightEngine&) = delete;

    // Empty when everything loaded; otherwise what failed first.
    QString loadError() const { return m_loadError; }
    // Every grammar in the library's order, by its main name.
    QStringList languages() const { return m_languages; }

    // With a known name or alias the text is highlighted in that grammar, otherwise its language is
    // detected. `stopped` is asked between grammars during detection; when it says yes, the answer
    // is abandoned and nullopt returned.
    std::optional<HighlightResult> highlight(const QString& code, const QString& language,
                                             const std::function<bool()>& stopped = {});

    // The same answer as the JSON text the probe prints.
    QString highlightJson(const QString& code, const QString& language,
                          const std::function<bool()>& stopped = {});

private:
    bool load();
    QJSValue evaluateModule(const QString& source, const QString& fileName);

    StopProbe m_stopProbe;
    QJSEngine m_engine;
    QJSValue m_highlight;
    QJSValue m_stopped;
    QStringList m_languages;
    QString m_loadError;
};

// Reads an answer as spans.js writes it; nullopt when the text is not such an answer.
std::optional<HighlightResult> highlightResultFromJson(const QByteArray& json);

} // namespace veltan::highlighting
