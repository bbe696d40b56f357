#include "EditHistory.h"

#include "Scheduler.h"

#include <algorithm>

namespace veltan::publications {

using namespace veltan::shell;

EditHistory::EditHistory(const Scheduler* clock) : m_clock(clock) {}

bool EditHistory::joinsOpenStep(int position, int removed, qint64 now) const {
    if (!m_open || m_undo.isEmpty() || now - m_lastChangeMs > groupDelayMs) {
        return false;
    }
    // Touching counts as adjacent: typing right after the last letter, deleting back into it.
    return position <= m_rangeTo && position + removed >= m_rangeFrom;
}

void EditHistory::recordChange(int position, int removed, int added, int commands) {
    const qint64 now = m_clock->nowMs();
    m_redo.clear();
    if (joinsOpenStep(position, removed, now)) {
        m_undo.last().commands += commands;
        // The step's range grows by the change and moves with what it inserted or removed.
        const int delta = added - removed;
        // With the range at 10 to 13, typing one letter at 13 moves its end to 14. Deleting four
        // characters from 12 reaches past the end, so the range then ends at 12.
        const int to = m_rangeTo >= position + removed ? m_rangeTo + delta : position + added;
        m_rangeFrom = std::min(m_rangeFrom, position);
        m_rangeTo = std::max(to, position + added);
    } else {
        m_undo.append(Step{commands});
        if (m_undo.size() > maxSteps) {
            m_undo.removeFirst();
        }
        m_rangeFrom = position;
        m_rangeTo = position + added;
    }
    m_open = true;
    m_lastChangeMs = now;
}

int EditHistory::takeUndo() {
    m_open = false;
    if (m_undo.isEmpty()) {
        return 0;
    }
    const Step step = m_undo.takeLast();
    m_redo.append(step);
    return step.commands;
}

int EditHistory::takeRedo() {
    m_open = false;
    if (m_redo.isEmpty()) {
        return 0;
    }
    const Step step = m_redo.takeLast();
    m_undo.append(step);
    return step.commands;
}

} // namespace veltan::publications
