/*
 * Keeps a short list of messages as a flat model for QML. A new entry goes in at row 0, the oldest
 * is cut off at the other end, and a timer per entry takes it out later. Rows move all the time,
 * so timers and clicks refer to an entry by its id, never by its row.
 */
#include "Notifications.h"

#include "DisplayCut.h"
#include "Scheduler.h"

namespace veltan::ui {

using namespace veltan::shell;

Notifications::Notifications(Scheduler* scheduler, QObject* parent)
    : QAbstractListModel(parent), m_scheduler(scheduler) {}

Notifications::~Notifications() = default;

void Notifications::notify(const QString& type, const QString& message,
                           std::function<void()> clickAction) {
    const int id = ++m_lastId;
    beginInsertRows({}, 0, 0);
    m_entries.prepend({id, type, message, std::move(clickAction)});
    endInsertRows();
    // The insertion is announced as finished before the cut begins, because views need each begin
    // and end pair to describe the list as it then stands. With four entries, row 3 goes.
    if (m_entries.size() > maxShown) {
        beginRemoveRows({}, maxShown, m_entries.size() - 1);
        m_entries.resize(maxShown);
        endRemoveRows();
    }
    // The timer of an entry already pushed out finds no such id, and remove() then does nothing.
    m_scheduler->singleShot(lifetimeMs, this, [this, id] { remove(id); });
}

void Notifications::notify(const QString& type, const QString& message,
                           const QJSValue& clickAction) {
    std::function<void()> action;
    // A null from QML is not callable, so the action stays empty and HasActionRole reads false.
    if (clickAction.isCallable()) {
        action = [clickAction]() mutable { clickAction.call(); };
    }
    notify(type, message, std::move(action));
}

void Notifications::activate(int id) {
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.id == id && entry.clickAction) {
            // A copy: the action may notify again and so change the list under us.
            auto action = entry.clickAction;
            action();
            // The loop must not go on after the action, which may have invalidated its iterators
            // and the entry reference.
            return;
        }
    }
}

void Notifications::remove(int id) {
    for (int row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].id == id) {
            beginRemoveRows({}, row, row);
            m_entries.removeAt(row);
            endRemoveRows();
            return;
        }
    }
}

int Notifications::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant Notifications::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size()) {
        return {};
    }
    const Entry& entry = m_entries[index.row()];
    switch (role) {
    case IdRole:
        return entry.id;
    case TypeRole:
        return entry.type;
    case MessageRole:
        // A portal's error message can be any length; a card wraps what it can show.
        return cutForDisplay(entry.message, wrappedChars);
    case HasActionRole:
        return bool(entry.clickAction);
    default:
        return {};
    }
}

QHash<int, QByteArray> Notifications::roleNames() const {
    return {{IdRole, "notificationId"},
            {TypeRole, "type"},
            {MessageRole, "message"},
            {HasActionRole, "hasAction"}};
}

} // namespace veltan::ui
