/*
 * Serves a list of choices to QML as a flat model whose rows are matched by code on refill.
 */
#include "ChoiceModel.h"

namespace veltan::ui {

void ChoiceModel::fill(QList<Choice> choices) {
    replaceRows(m_choices, std::move(choices), [](const Choice& choice) { return choice.code; });
}

int ChoiceModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows here have no children.
    return parent.isValid() ? 0 : int(m_choices.size());
}

QVariant ChoiceModel::data(const QModelIndex& index, int role) const {
    // Also rejects rows out of range, which keeps the lookup below within m_choices.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Choice& choice = m_choices[index.row()];
    switch (role) {
    case CodeRole:
        return choice.code;
    case LabelRole:
        return choice.label;
    default:
        return {};
    }
}

QHash<int, QByteArray> ChoiceModel::roleNames() const {
    return {{CodeRole, "code"}, {LabelRole, "label"}};
}

} // namespace veltan::ui
