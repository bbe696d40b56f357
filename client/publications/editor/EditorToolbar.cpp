/*
 * Serves the toolbar buttons to a view as a flat list model with a fixed set of rows, built once
 * in the constructor. Only the active flag of a row changes afterwards: setActive() compares the
 * wanted set with the stored flags and announces the rows that differ, which the view then reads
 * again through data().
 */
#include "EditorToolbar.h"

namespace veltan::publications {

EditorToolbar::EditorToolbar(QObject* parent) : QAbstractListModel(parent) {
    using C = Command;
    // List order is row order. A trailing `true` sets separatorAfter, which closes a group of
    // buttons, as after Strike.
    m_buttons = {
        {C::Bold, QStringLiteral("text-b"), QStringLiteral("Жирный")},
        {C::Italic, QStringLiteral("text-italic"), QStringLiteral("Курсив")},
        {C::Underline, QStringLiteral("text-underline"), QStringLiteral("Подчёркнутый")},
        {C::Strike, QStringLiteral("text-strikethrough"), QStringLiteral("Зачёркнутый"), true},
        {C::BulletList, QStringLiteral("list-bullets"), QStringLiteral("Маркированный список")},
        {C::NumberedList, QStringLiteral("list-numbers"), QStringLiteral("Нумерованный список"),
         true},
        {C::AlignLeft, QStringLiteral("text-align-left"), QStringLiteral("По левому краю")},
        {C::AlignCenter, QStringLiteral("text-align-center"), QStringLiteral("По центру")},
        {C::AlignRight, QStringLiteral("text-align-right"), QStringLiteral("По правому краю"),
         true},
        {C::Image, QStringLiteral("image"), QStringLiteral("Вставить изображение"), true},
        {C::Quote, QStringLiteral("quotes"), QStringLiteral("Цитата")},
        {C::CodeBlock, QStringLiteral("code"), QStringLiteral("Блок кода"), true},
        {C::Undo, QStringLiteral("arrow-arc-left"), QStringLiteral("Отменить")},
        {C::Redo, QStringLiteral("arrow-arc-right"), QStringLiteral("Повторить")},
    };
}

int EditorToolbar::rowCount(const QModelIndex& parent) const {
    // A valid parent means a row's children, and a flat list has none.
    return parent.isValid() ? 0 : int(m_buttons.size());
}

QVariant EditorToolbar::data(const QModelIndex& index, int role) const {
    // Rejects invalid indexes, those of another model and rows out of range, so the lookup below
    // stays within the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) {
        return {};
    }
    const Button& button = m_buttons.at(index.row());
    switch (role) {
    case CommandRole:
        return int(button.command);
    case IconRole:
        return button.icon;
    case LabelRole:
        return button.label;
    case SeparatorAfterRole:
        return button.separatorAfter;
    case ActiveRole:
        return button.active;
    default:
        return {};
    }
}

QHash<int, QByteArray> EditorToolbar::roleNames() const {
    // View delegates bind to these names, so renaming one here means changing the delegates too.
    return {{CommandRole, "command"},
            {IconRole, "iconName"},
            {LabelRole, "label"},
            {SeparatorAfterRole, "separatorAfter"},
            {ActiveRole, "active"}};
}

bool EditorToolbar::isActive(Command command) const {
    for (const Button& button : m_buttons) {
        if (button.command == command) {
            return button.active;
        }
    }
    // A command without a button counts as inactive.
    return false;
}

// `active` is the whole new set, not an addition: a command missing from it is switched off, and
// one without a button is ignored. With Bold on and {Italic} passed in, rows 0 and 1 are announced
// and the others stay silent.
void EditorToolbar::setActive(const QList<Command>& active) {
    for (int row = 0; row < m_buttons.size(); ++row) {
        const bool now = active.contains(m_buttons[row].command);
        if (m_buttons[row].active != now) {
            // Stored before the signal, so that a view reading data() in response gets the new
            // value.
            m_buttons[row].active = now;
            emit dataChanged(index(row), index(row), {ActiveRole});
        }
    }
}

} // namespace veltan::publications
