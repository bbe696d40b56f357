/*
 * Backs the scheduler with the system clock and Qt's timers, so a callback needs a running event
 * loop to fire.
 */
#include "Scheduler.h"

#include <QDateTime>
#include <QTimer>

namespace veltan::shell {

qint64 QtScheduler::nowMs() const {
    return QDateTime::currentMSecsSinceEpoch();
}

void QtScheduler::singleShot(int delayMs, QObject* context, std::function<void()> callback) {
    QTimer::singleShot(delayMs, context, std::move(callback));
}

} // namespace veltan::shell
