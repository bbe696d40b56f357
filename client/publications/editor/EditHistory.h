#pragma once

#include <QList>

namespace veltan::shell {
class Scheduler;
}

namespace veltan::publications {

// Groups the text engine's own undo commands into the steps the author sees. A change joins the
// step before it when it comes within 500 ms of the previous change and touches the range that
// step changed; otherwise it starts a new step. At most 100 steps are kept; older ones can no
// longer be undone.
//
// The engine keeps the edits themselves; this only counts how many of its commands make up each
// step, so undo and redo replay whole steps:
//
//     history.recordChange(position, removed, added, commands);   // after every edit
//     for (int i = history.takeUndo(); i > 0; --i) document->undo();
class EditHistory {
public:
    static constexpr int maxSteps = 100;
    static constexpr qint64 groupDelayMs = 500;

    explicit EditHistory(const veltan::shell::Scheduler* clock);
    void setClock(const veltan::shell::Scheduler* clock) { m_clock = clock; }

    // An edit of the author (not an undo or redo): `commands` engine commands changed
    // [position, position + removed) into [position, position + added). Forgets the redo steps.
    void recordChange(int position, int removed, int added, int commands);
    // The next undo or redo closes the open step: whatever comes after it starts a new one.
    void closeStep() { m_open = false; }

    bool canUndo() const { return !m_undo.isEmpty(); }
    bool canRedo() const { return !m_redo.isEmpty(); }
    // How many engine commands to undo (or redo) for the next step; 0 when there is none. The
    // step moves to the other stack.
    int takeUndo();
    int takeRedo();
    int undoSteps() const { return int(m_undo.size()); }

private:
    struct Step {
        int commands = 0;
    };
    bool joinsOpenStep(int position, int removed, qint64 now) const;

    const veltan::shell::Scheduler* m_clock;
    QList<Step> m_undo;
    QList<Step> m_redo;
    bool m_open = false;
    qint64 m_lastChangeMs = 0;
    int m_rangeFrom = 0;
    int m_rangeTo = 0;
};

} // namespace veltan::publications
