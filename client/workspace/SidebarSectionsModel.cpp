/*
 * Presents the sidebar's sections as a list model in which each row also carries a model of its
 * sub-sections. Filling updates those inner models first and then replaces the section rows by id.
 * The inner models stay in a hash when their section disappears, so a returning section gets the
 * same object back.
 */
#include "SidebarSectionsModel.h"

namespace veltan::workspace {

void SidebarSectionsModel::fill(QList<WorkspaceSection> sections) {
    // The inner models must be ready before the rows change, because a view may read the
    // sub-sections role as soon as a row appears.
    for (const WorkspaceSection& section : std::as_const(sections)) {
        // For a new id the hash inserts a null pointer, and the reference lets the new model be
        // stored in that same slot without a second lookup.
        SubsectionsModel*& model = m_subsections[section.id];
        if (!model) {
            model = new SubsectionsModel(this);
        }
        model->fill(section.subsections);
    }
    replaceRows(m_sections, std::move(sections),
                [](const WorkspaceSection& section) { return section.id; });
}

QStringList SidebarSectionsModel::sectionIds() const {
    QStringList ids;
    for (const WorkspaceSection& section : m_sections) {
        ids.append(section.id);
    }
    return ids;
}

int SidebarSectionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_sections.size());
}

QVariant SidebarSectionsModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const WorkspaceSection& section = m_sections[index.row()];
    switch (role) {
    case SectionIdRole:
        return section.id;
    case LabelRole:
        return section.label;
    case IconRole:
        return section.icon;
    case SubsectionsRole:
        // Every row's id went through fill(), so the hash has a model for it. The object belongs
        // to this model as its parent.
        return QVariant::fromValue<QObject*>(m_subsections.value(section.id));
    case ChosenColorRole:
        return section.chosenColor;
    case HoverColorRole:
        return section.hoverColor;
    default:
        return {};
    }
}

QHash<int, QByteArray> SidebarSectionsModel::roleNames() const {
    return {{SectionIdRole, "sectionId"},
            {LabelRole, "label"},
            {IconRole, "icon"},
            {SubsectionsRole, "subsections"},
            {ChosenColorRole, "chosenColor"},
            {HoverColorRole, "hoverColor"}};
}

} // namespace veltan::workspace
