#pragma once

#include "KeyedListModel.h"
#include "WorkspaceSection.h"

namespace veltan::workspace {

// The sub-sections one sidebar section unfolds, in their order. Roles: code, label, iconName
// (not "icon": the buttons that show a row already have an icon property of their own).
class SubsectionsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        CodeRole = Qt::UserRole + 1,
        LabelRole,
        IconNameRole,
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<Subsection> subsections);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Subsection> m_subsections;
};

} // namespace veltan::workspace
