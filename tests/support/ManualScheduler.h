#pragma once

#include "Scheduler.h"

#include <QPointer>
#include <map>

// A clock that only moves when the test says so: nothing waits on wall-clock time.
class ManualScheduler final : public veltan::shell::Scheduler {
public:
    qint64 nowMs() const override { return m_now; }
    void singleShot(int delayMs, QObject* context, std::function<void()> callback) override;
    // Moves the clock forward, running every callback that falls due on the way, in time order.
    void advance(qint64 ms);
    std::size_t pendingCount() const { return m_pending.size(); }

private:
    struct Pending {
        QPointer<QObject> context;
        std::function<void()> callback;
    };
    qint64 m_now = 0;
    std::multimap<qint64, Pending> m_pending;
};
