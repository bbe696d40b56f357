#pragma once

#include "WorkspaceSection.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace veltan::workspace {

// Every section of the workspace with its screen, in sidebar order. The frame owns it and has
// each library that builds on the workspace register its own sections in it, so the workspace
// never depends on them; QML-made objects reach the frame's one through QmlInstance.
class SectionRegistry {
public:
    // After the sections added so far, before those that close the sidebar.
    void add(WorkspaceSection section);
    // After every section, whatever is added later: «О программе» ends the sidebar.
    void addClosing(WorkspaceSection section);

    const QList<WorkspaceSection>& sections() const { return m_sections; }
    QList<WorkspaceSection> visibleSections(bool hasProfile) const;
    const WorkspaceSection* find(const QString& id) const;
    // The section's screen, or the bare header's placeholder.
    QUrl screen(const QString& id) const;

private:
    QList<WorkspaceSection> m_sections;
    qsizetype m_closing = 0;
};

} // namespace veltan::workspace
