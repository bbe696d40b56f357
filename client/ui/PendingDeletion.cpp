/*
 * Holds the state of one deletion dialog, from ask() through start() to finish() or cancel().
 * Every transition goes through set(), which alone writes the fields and reports a change.
 */
#include "PendingDeletion.h"

namespace veltan::ui {

bool PendingDeletion::ask(const QString& id) {
    if (m_deleting || id.isEmpty()) {
        return false;
    }
    set(id, true, false);
    return true;
}

bool PendingDeletion::cancel() {
    if (m_deleting) {
        return false;
    }
    set(QString(), false, false);
    return true;
}

std::optional<QString> PendingDeletion::start(bool waits) {
    if (!m_asked || m_deleting) {
        return std::nullopt;
    }
    // A copy, since set() below may clear m_id before the id is returned.
    const QString id = m_id;
    if (waits) {
        set(id, true, true);
    } else {
        set(QString(), false, false);
    }
    return id;
}

void PendingDeletion::finish() {
    set(QString(), false, false);
}

void PendingDeletion::set(const QString& id, bool asked, bool deleting) {
    // Repeating the current state stays silent, for example a cancel() with nothing asked.
    if (m_id == id && m_asked == asked && m_deleting == deleting) {
        return;
    }
    m_id = id;
    m_asked = asked;
    m_deleting = deleting;
    // Called last, so that the callback reads all three fields in their new state.
    if (m_changed) {
        m_changed();
    }
}

} // namespace veltan::ui
