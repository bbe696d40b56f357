/*
 * Backs the scheduler with the system's wall clock and Qt timers, which need an event loop.
 */
#include "Scheduler.h"

#include <QDateTime>
#include <QTimer>

qint64 QtScheduler::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void QtScheduler::singleShot(int delayMs, QObject* context, std::function<void()> callback) {
    QTimer::singleShot(delayMs, context, std::move(callback));
}
