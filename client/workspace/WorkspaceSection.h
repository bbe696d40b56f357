#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace veltan::workspace {

// A sub-section of the news or the knowledge base: a category code ("all" means no filter).
struct Subsection {
    QString code;
    QString label;
    QString icon;

    bool operator==(const Subsection&) const = default;
};

// A section of the workspace as the sidebar lists it, its screen's header names it and the right
// region shows it. A registration may leave out the members that have an initializer.
struct WorkspaceSection {
    QString id;
    QString label;
    QString icon;
    QString title;
    QString subtitle;
    // Only the news and the knowledge base unfold a list of sub-sections under their button.
    QList<Subsection> subsections{};
    // How a sub-section button of this list looks when chosen and under the pointer.
    QString chosenColor{};
    QString hoverColor{};
    // The QML screen of the right region; its root item declares
    // `property WorkspaceNavigation navigation`, which the workspace sets when it creates it.
    // Empty: the section shows only its header.
    QUrl screen{};
    // Offered only to a user with an employee profile of their own.
    bool needsProfile = false;

    bool operator==(const WorkspaceSection&) const = default;
};

} // namespace veltan::workspace
