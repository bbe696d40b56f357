#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace veltan::ui {

// The ask, confirm and cancel of a deletion, the same on every screen: which record the
// confirmation dialog asks about and whether its request runs. Once sent, a deletion cannot be
// taken back: while it runs, the dialog waits for its answer, and neither a cancel nor another
// ask changes anything. A screen shows its dialog while asked() and the dialog's working state
// while deleting(); `changed` is called after every change of either.
class PendingDeletion {
public:
    explicit PendingDeletion(std::function<void()> changed) : m_changed(std::move(changed)) {}

    bool asked() const { return m_asked; }
    bool deleting() const { return m_deleting; }
    const QString& id() const { return m_id; }

    // Both false, changing nothing, while a deletion runs; ask() also for no record.
    bool ask(const QString& id);
    bool cancel();
    // The asked record's id, its deletion now running; nothing when none is asked or one runs.
    // Unless the dialog `waits` for the answer (then until finish()), it goes at once.
    std::optional<QString> start(bool waits = true);
    // The deletion has its answer: the dialog goes.
    void finish();

private:
    void set(const QString& id, bool asked, bool deleting);

    std::function<void()> m_changed;
    QString m_id;
    bool m_asked = false;
    bool m_deleting = false;
};

} // namespace veltan::ui
