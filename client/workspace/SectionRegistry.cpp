/*
 * Holds the sections in one list whose last m_closing entries are the closing ones. Both ways of
 * adding keep that split, and every lookup by id is a linear search through find().
 */
#include "SectionRegistry.h"

#include <algorithm>

namespace veltan::workspace {

void SectionRegistry::add(WorkspaceSection section) {
    // Ids must be unique because find() returns the first match; the check runs only where Qt's
    // asserts are enabled.
    Q_ASSERT_X(!find(section.id), "SectionRegistry", "a section is registered once");
    // Inserts just before the closing tail: with A, B and closing Z, C goes to position 3 - 1 = 2,
    // giving A, B, C, Z.
    m_sections.insert(m_sections.size() - m_closing, std::move(section));
}

void SectionRegistry::addClosing(WorkspaceSection section) {
    Q_ASSERT_X(!find(section.id), "SectionRegistry", "a section is registered once");
    m_sections.append(std::move(section));
    ++m_closing;
}

QList<WorkspaceSection> SectionRegistry::visibleSections(bool hasProfile) const {
    QList<WorkspaceSection> sections;
    std::copy_if(m_sections.begin(), m_sections.end(), std::back_inserter(sections),
                 [hasProfile](const WorkspaceSection& section) {
                     return hasProfile || !section.needsProfile;
                 });
    return sections;
}

// The pointer leads into the list, so use it before another section is added, which may move the
// elements.
const WorkspaceSection* SectionRegistry::find(const QString& id) const {
    const auto found =
        std::find_if(m_sections.begin(), m_sections.end(),
                     [&id](const WorkspaceSection& section) { return section.id == id; });
    return found == m_sections.end() ? nullptr : &*found;
}

// An unknown id and a section without a screen both get the placeholder.
QUrl SectionRegistry::screen(const QString& id) const {
    const WorkspaceSection* section = find(id);
    return section && !section->screen.isEmpty()
               ? section->screen
               : QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Workspace/SectionPlaceholder.qml"));
}

} // namespace veltan::workspace
