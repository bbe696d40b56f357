/*
 * Runs a way out at once when no live object holds unsaved changes, and otherwise keeps it in
 * m_pending until discardChanges runs it or keepEditing drops it. The holding and asking states
 * are derived from m_held and m_pending, so the methods that change these signal when the answer
 * flips.
 */
#include "LeaveGuard.h"

#include <algorithm>

namespace veltan::ui {

bool LeaveGuard::holding() const {
    return std::any_of(m_held.begin(), m_held.end(),
                       [](const auto& work) { return !work.isNull(); });
}

void LeaveGuard::setHeld(QObject* work, bool changed) {
    if (!work) {
        return;
    }
    const bool before = holding();
    // Removing first keeps one entry per object when it is reported changed twice.
    m_held.removeIf(
        [work](const QPointer<QObject>& held) { return held.isNull() || held == work; });
    if (changed) {
        m_held.append(work);
        // An object can be held again and again; Qt::UniqueConnection keeps that to one
        // connection.
        connect(work, &QObject::destroyed, this, &LeaveGuard::forgetDestroyed,
                Qt::UniqueConnection);
    }
    if (holding() != before) {
        emit holdingChanged();
    }
}

void LeaveGuard::forgetDestroyed() {
    // The destroyed work's pointer is already null here.
    const qsizetype before = m_held.size();
    m_held.removeIf([](const QPointer<QObject>& held) { return held.isNull(); });
    if (m_held.size() != before && !holding()) {
        emit holdingChanged();
    }
}

void LeaveGuard::leave(const QJSValue& proceed) {
    if (!proceed.isCallable()) {
        return;
    }
    leave([proceed]() mutable { proceed.call(); });
}

void LeaveGuard::leave(std::function<void()> proceed) {
    if (!proceed) {
        return;
    }
    if (!holding()) {
        proceed();
        return;
    }
    setPending(std::move(proceed));
}

void LeaveGuard::discardChanges() {
    if (!m_pending) {
        return;
    }
    // Copied out because setPending empties the member. It runs after m_held is cleared, so that a
    // leave called inside it need not ask again.
    const std::function<void()> proceed = m_pending;
    setPending({});
    const bool before = holding();
    m_held.clear();
    if (before) {
        emit holdingChanged();
    }
    proceed();
}

void LeaveGuard::keepEditing() {
    setPending({});
}

void LeaveGuard::setPending(std::function<void()> proceed) {
    const bool before = asking();
    m_pending = std::move(proceed);
    if (asking() != before) {
        emit askingChanged();
    }
}

} // namespace veltan::ui
