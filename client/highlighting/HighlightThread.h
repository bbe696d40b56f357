#pragma once

#include <QMutex>
#include <QSet>
#include <QThread>
#include <QWaitCondition>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "CodeHighlighter.h"

namespace veltan::highlighting {

// What does the highlighting on the worker thread. `stopped` says, whenever asked, that the
// answer is no longer wanted; a backend may then return nullopt early.
using HighlightBackend = std::function<std::optional<HighlightResult>(
    const QString& code, const QString& language, const std::function<bool()>& stopped)>;

// The way back from the worker thread to one highlighter object. The highlighter closes it when
// it is destroyed, so an answer finished later is dropped instead of reaching a dead object.
class HighlightChannel {
public:
    explicit HighlightChannel(CodeHighlighter* target) : m_target(target) {}
    void close();
    void expect(quint64 ticket);
    void cancel(quint64 ticket);
    bool wanted(quint64 ticket) const;
    // Hands the answer to the highlighter's own thread, unless it is no longer wanted.
    void deliver(quint64 ticket, const HighlightResult& result);

private:
    mutable QMutex m_mutex;
    CodeHighlighter* m_target;
    QSet<quint64> m_pending;
};

// One thread that owns a highlighting backend (a JavaScript engine belongs to the thread that
// made it) and works through requests in order, skipping those cancelled while they waited.
class HighlightThread : public QThread {
public:
    // makeBackend runs on the new thread.
    explicit HighlightThread(std::function<HighlightBackend()> makeBackend);
    // Abandons a running detection and waits for the thread to end.
    ~HighlightThread() override;

    void post(quint64 ticket, QString code, QString language,
              std::shared_ptr<HighlightChannel> channel);

    // Longer code is left plain by the highlight.js thread (about four seconds of work).
    static constexpr qsizetype longestCode = 256 * 1024;

    // The process's thread with highlight.js, started on first use and stopped when the
    // application object goes, so its grammars load once however many editors open.
    static HighlightThread& javascript();

protected:
    void run() override;

private:
    struct Job {
        quint64 ticket;
        QString code;
        QString language;
        std::shared_ptr<HighlightChannel> channel;
    };

    std::function<HighlightBackend()> m_makeBackend;
    QMutex m_mutex;
    QWaitCondition m_wake;
    std::deque<Job> m_jobs;
    std::atomic<bool> m_stopping = false;
};

} // namespace veltan::highlighting
