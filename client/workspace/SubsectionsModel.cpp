/*
 * Presents one section's sub-sections as a flat list model, with the code as each row's identity
 * when the rows are replaced.
 */
#include "SubsectionsModel.h"

namespace veltan::workspace {

// Codes need to be unique only within one section, since each section has its own instance of this
// model.
void SubsectionsModel::fill(QList<Subsection> subsections) {
    replaceRows(m_subsections, std::move(subsections),
                [](const Subsection& subsection) { return subsection.code; });
}

int SubsectionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_subsections.size());
}

QVariant SubsectionsModel::data(const QModelIndex& index, int role) const {
    // An invalid index or one of another model gets an empty value instead of reaching the list.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
        return {};
    }
    const Subsection& subsection = m_subsections[index.row()];
    switch (role) {
    case CodeRole:
        return subsection.code;
    case LabelRole:
        return subsection.label;
    case IconNameRole:
        return subsection.icon;
    default:
        return {};
    }
}

QHash<int, QByteArray> SubsectionsModel::roleNames() const {
    return {{CodeRole, "code"}, {LabelRole, "label"}, {IconNameRole, "iconName"}};
}

} // namespace veltan::workspace
