/*
 * Keeps callbacks sorted by due time and runs them as advance() reaches them.
 */
#include "ManualScheduler.h"

void ManualScheduler::singleShot(int delayMs, QObject* context, std::function<void()> callback) {
    m_pending.emplace(m_now + delayMs, Pending{context, std::move(callback)});
}

void ManualScheduler::advance(qint64 ms) {
    const qint64 until = m_now + ms;
    while (!m_pending.empty() && m_pending.begin()->first <= until) {
        // Taken out first, so a callback may schedule more: in advance(100), one at 40 asking for
        // 30 runs again at 70.
        auto due = m_pending.extract(m_pending.begin());
        m_now = due.key();
        if (due.mapped().context) {
            due.mapped().callback();
        }
    }
    m_now = until;
}
