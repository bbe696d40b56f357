/*
 * Runs highlighting jobs one after another on a worker thread and returns each answer to the
 * thread of the object that asked. A ticket has to be expected on its channel before its job is
 * posted, because the worker drops jobs whose ticket is not pending. Cancelling or closing the
 * channel also makes the stop function of a running job answer yes.
 */
#include "HighlightThread.h"

#include <QCoreApplication>

#include "HighlightEngine.h"

namespace veltan::highlighting {

// Takes the same lock as deliver(), so once this returns no further answer can be posted to the
// target.
void HighlightChannel::close() {
    QMutexLocker lock(&m_mutex);
    m_target = nullptr;
}

void HighlightChannel::expect(quint64 ticket) {
    QMutexLocker lock(&m_mutex);
    m_pending.insert(ticket);
}

void HighlightChannel::cancel(quint64 ticket) {
    QMutexLocker lock(&m_mutex);
    m_pending.remove(ticket);
}

bool HighlightChannel::wanted(quint64 ticket) const {
    QMutexLocker lock(&m_mutex);
    return m_target && m_pending.contains(ticket);
}

void HighlightChannel::deliver(quint64 ticket, const HighlightResult& result) {
    QMutexLocker lock(&m_mutex);
    // Removing the ticket is both the test and the claim, so one expected ticket gets at most one
    // answer.
    if (!m_pending.remove(ticket) || !m_target)
        return;
    // Posted while the lock keeps the target alive; an object that is destroyed afterwards
    // takes its posted events with it.
    CodeHighlighter* target = m_target;
    QMetaObject::invokeMethod(
        target, [target, ticket, result] { emit target->finished(ticket, result); },
        Qt::QueuedConnection);
}

HighlightThread::HighlightThread(std::function<HighlightBackend()> makeBackend)
    : m_makeBackend(std::move(makeBackend)) {
    setObjectName(QStringLiteral("Code highlighting"));
    start(QThread::LowPriority);
}

// The flag is set before the lock is taken, so the worker either sees it in its test or is already
// waiting when the wake comes. Without the lock the wake could fall between the two and wait()
// would hang.
HighlightThread::~HighlightThread() {
    m_stopping = true;
    {
        QMutexLocker lock(&m_mutex);
        m_wake.wakeAll();
    }
    wait();
}

void HighlightThread::post(quint64 ticket, QString code, QString language,
                           std::shared_ptr<HighlightChannel> channel) {
    QMutexLocker lock(&m_mutex);
    m_jobs.push_back({ticket, std::move(code), std::move(language), std::move(channel)});
    m_wake.wakeOne();
}

void HighlightThread::run() {
    // Built and released inside run(), which keeps a JavaScript engine on the thread it belongs
    // to.
    const HighlightBackend backend = m_makeBackend();
    while (true) {
        Job job;
        {
            QMutexLocker lock(&m_mutex);
            while (m_jobs.empty() && !m_stopping)
                m_wake.wait(&m_mutex);
            if (m_stopping)
                return;
            // The job is moved out so the lock is free during highlighting and post() need not
            // wait for it.
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!job.channel->wanted(job.ticket))
            continue;
        const auto stopped = [&] { return m_stopping || !job.channel->wanted(job.ticket); };
        const auto result = backend(job.code, job.language, stopped);
        if (m_stopping)
            return;
        // A backend without an answer still yields an empty result, so a ticket that is still
        // pending gets its finished().
        job.channel->deliver(job.ticket, result.value_or(HighlightResult{}));
    }
}

HighlightThread& HighlightThread::javascript() {
    static HighlightThread* shared = [] {
        auto* thread = new HighlightThread([]() -> HighlightBackend {
            auto engine = std::make_shared<HighlightEngine>();
            if (!engine->loadError().isEmpty()) {
                // The thread keeps running after a failed load; its requests then end in empty
                // results.
                qWarning("Code highlighting is off: %s", qPrintable(engine->loadError()));
            }
            return
                [engine](const QString& code, const QString& language,
                         const std::function<bool()>& stopped) -> std::optional<HighlightResult> {
                    // A pasted log or data dump of megabytes would keep the thread busy for
                    // minutes and every other block waiting for its colours; it stays plain.
                    if (code.size() > HighlightThread::longestCode)
                        return HighlightResult{};
                    return engine->highlight(code, language, stopped);
                };
        });
        // The post routine runs as the application object is destroyed; deleting the thread there
        // stops and joins it.
        qAddPostRoutine([] { delete shared; });
        return thread;
    }();
    return *shared;
}

} // namespace veltan::highlighting
