#pragma once

#include <QList>
#include <QString>

// A sub-section of the news or the knowledge base: a category code ("all" means no filter).
struct Subsection {
    QString code;
    QString label;
    QString icon;

    bool operator==(const Subsection&) const = default;
};

// A section of the workspace as the sidebar lists it and its screen's header names it.
struct WorkspaceSection {
    QString id;
    QString label;
    QString icon;
    QString title;
    QString subtitle;
    // Only the news and the knowledge base unfold a list of sub-sections under their button.
    QList<Subsection> subsections;
    // How a sub-section button of this list looks when chosen and under the pointer.
    QString chosenColor;
    QString hoverColor;

    bool operator==(const WorkspaceSection&) const = default;
};

// Every section in sidebar order, "profile" included.
const QList<WorkspaceSection>& workspaceSections();

// The sections a user sees: "profile" only with an employee profile.
QList<WorkspaceSection> visibleSections(bool hasProfile);

const WorkspaceSection* findSection(const QString& id);
