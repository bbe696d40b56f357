/*
 * Runs highlighting requests one after another on a worker thread and brings each answer back to
 * the object that asked. A ticket is marked pending in its channel, then queued with post(); run()
 * takes jobs from the front, asks the channel whether the ticket is still pending, calls the
 * backend and passes the result to deliver(). The queue and each channel have their own mutex, and
 * neither is held while the backend works, so posting, cancelling and closing do not wait for a
 * computation.
 */
#include "HighlightThread.h"

#include <QCoreApplication>

#include "HighlightEngine.h"

void HighlightChannel::close() {
    QMutexLocker lock(&mutex_);
    target_ = nullptr;
}

void HighlightChannel::expect(quint64 ticket) {
    QMutexLocker lock(&mutex_);
    pending_.insert(ticket);
}

void HighlightChannel::cancel(quint64 ticket) {
    QMutexLocker lock(&mutex_);
    pending_.remove(ticket);
}

bool HighlightChannel::wanted(quint64 ticket) const {
    QMutexLocker lock(&mutex_);
    return target_ && pending_.contains(ticket);
}

void HighlightChannel::deliver(quint64 ticket, const HighlightResult& result) {
    QMutexLocker lock(&mutex_);
    // Taking the ticket out here limits each expect() to one answer and drops a ticket cancelled
    // during the computation.
    if (!pending_.remove(ticket) || !target_)
        return;
    // Posted while the lock keeps the target alive; an object that is destroyed afterwards
    // takes its posted events with it.
    CodeHighlighter* target = target_;
    QMetaObject::invokeMethod(
        target, [target, ticket, result] { emit target->finished(ticket, result); },
        Qt::QueuedConnection);
}

HighlightThread::HighlightThread(std::function<HighlightBackend()> makeBackend)
    : makeBackend_(std::move(makeBackend)) {
    setObjectName(QStringLiteral("Code highlighting"));
    start(QThread::LowPriority);
}

HighlightThread::~HighlightThread() {
    // Set before the mutex is taken: run() tests the flag under that mutex, so the wake-up cannot
    // slip between its test and its wait.
    stopping_ = true;
    {
        QMutexLocker lock(&mutex_);
        wake_.wakeAll();
    }
    wait();
}

void HighlightThread::post(quint64 ticket, QString code, QString language,
                           std::shared_ptr<HighlightChannel> channel) {
    QMutexLocker lock(&mutex_);
    jobs_.push_back({ticket, std::move(code), std::move(language), std::move(channel)});
    wake_.wakeOne();
}

void HighlightThread::run() {
    // Created and released inside run(), so an engine held by the backend lives and dies on this
    // thread.
    const HighlightBackend backend = makeBackend_();
    while (true) {
        Job job;
        {
            QMutexLocker lock(&mutex_);
            while (jobs_.empty() && !stopping_)
                wake_.wait(&mutex_);
            // Stopping wins over a filled queue: jobs still waiting are dropped without an answer.
            if (stopping_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        if (!job.channel->wanted(job.ticket))
            continue;
        const auto stopped = [&] { return stopping_ || !job.channel->wanted(job.ticket); };
        const auto result = backend(job.code, job.language, stopped);
        if (stopping_)
            return;
        // A nullopt becomes an empty result; if a cancel caused it, deliver() drops it because the
        // ticket is gone.
        job.channel->deliver(job.ticket, result.value_or(HighlightResult{}));
    }
}

HighlightThread& HighlightThread::javascript() {
    static HighlightThread* shared = [] {
        auto* thread = new HighlightThread([]() -> HighlightBackend {
            auto engine = std::make_shared<HighlightEngine>();
            if (!engine->loadError().isEmpty()) {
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
        qAddPostRoutine([] { delete shared; });
        return thread;
    }();
    return *shared;
}
