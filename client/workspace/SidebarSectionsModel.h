#pragma once

#include "KeyedListModel.h"
#include "SubsectionsModel.h"
#include "WorkspaceSection.h"

namespace veltan::workspace {

// The sections the sidebar offers, in its order. Roles: sectionId, label, icon, subsections
// (the section's SubsectionsModel, empty for most; the same object for a section as long as the
// model lives), chosenColor and hoverColor of its sub-section buttons.
class SidebarSectionsModel : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ANONYMOUS

public:
    enum Role {
        SectionIdRole = Qt::UserRole + 1,
        LabelRole,
        IconRole,
        SubsectionsRole,
        ChosenColorRole,
        HoverColorRole,
    };

    using veltan::ui::KeyedListModel::KeyedListModel;

    void fill(QList<WorkspaceSection> sections);
    QStringList sectionIds() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<WorkspaceSection> m_sections;
    // Children of this model, one per section id ever shown, made when a fill first shows it.
    QHash<QString, SubsectionsModel*> m_subsections;
};

} // namespace veltan::workspace
