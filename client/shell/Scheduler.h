#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>

// Time for everything that waits: notification lifetimes, retry delays, cache retention. The
// program uses the real clock; tests drive a manual one so nothing sleeps.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual qint64 nowMs() const = 0;
    // Runs `callback` once after `delayMs`, unless `context` is gone by then.
    virtual void singleShot(int delayMs, QObject* context, std::function<void()> callback) = 0;
};

class QtScheduler final : public Scheduler {
public:
    qint64 nowMs() const override;
    void singleShot(int delayMs, QObject* context, std::function<void()> callback) override;
};

class ManualScheduler final : public Scheduler {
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
