#pragma once

#include "CodeHighlighter.h"
#include "HighlightThread.h"

namespace veltan::highlighting {

// A CodeHighlighter whose work runs on a HighlightThread. Answers come back through the event
// loop of the thread this object lives on; nothing here ever waits for the worker.
class ThreadedHighlighter : public CodeHighlighter {
    Q_OBJECT
public:
    explicit ThreadedHighlighter(HighlightThread& thread, QObject* parent = nullptr);
    ~ThreadedHighlighter() override;

    quint64 request(const QString& code, const QString& language) override;
    void cancel(quint64 ticket) override;

private:
    HighlightThread& m_thread;
    std::shared_ptr<HighlightChannel> m_channel;
    quint64 m_lastTicket = 0;
};

// highlight.js with its 192 grammars, on the process's shared highlighting thread.
class JsCodeHighlighter : public ThreadedHighlighter {
    Q_OBJECT
public:
    explicit JsCodeHighlighter(QObject* parent = nullptr)
        : ThreadedHighlighter(HighlightThread::javascript(), parent) {}
};

} // namespace veltan::highlighting
