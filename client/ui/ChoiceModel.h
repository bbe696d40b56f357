#pragma once

#include "Choice.h"
#include "KeyedListModel.h"

#include <QList>

namespace veltan::ui {

// The options of a drop-down selector, roles `code` and `label`, owned by the object whose value
// the selector sets and refilled by it when its source changes. Codes are the keys: an option
// that stays keeps its delegate when a refreshed list refills the model.
//
//   Q_PROPERTY(ChoiceModel* departmentOptions READ departmentOptions CONSTANT)
//   m_departmentOptions.fill(departmentChoices(…));
//   DropdownSelector { options: directory.departmentOptions; onChosen: option => … option.code }
class ChoiceModel : public KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the object that owns the choice")

public:
    enum Role { CodeRole = Qt::UserRole + 1, LabelRole };
    Q_ENUM(Role)

    using KeyedListModel::KeyedListModel;

    void fill(QList<Choice> choices);
    const QList<Choice>& choices() const { return m_choices; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Choice> m_choices;
};

} // namespace veltan::ui
