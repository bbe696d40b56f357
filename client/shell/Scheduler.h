#pragma once

#include <QObject>
#include <functional>

namespace veltan::shell {

// Time for everything that waits: notification lifetimes, retry delays, cache retention. The
// program uses the real clock; tests drive a manual one (tests/support) so nothing sleeps.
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

} // namespace veltan::shell
