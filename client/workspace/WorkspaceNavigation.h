#pragma once

#include "LeaveGuard.h"
#include "SidebarSectionsModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class Session;
}

namespace veltan::workspace {

class SectionRegistry;

// What the workspace shows: the active section, the chosen news and knowledge sub-sections (which
// survive switching sections), which sub-section list the sidebar has unfolded and whether the
// sign-out button is up. One exists per visit of the workspace page, so every visit starts on
// "home" with everything folded.
class WorkspaceNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The parts of the session the sidebar depends on.
    Q_PROPERTY(QString profileId READ profileId WRITE setProfileId NOTIFY profileIdChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY userTitleChanged)
    Q_PROPERTY(QString fullName READ fullName WRITE setFullName NOTIFY userTitleChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)

    // "profile" comes and goes with the profile id.
    Q_PROPERTY(SidebarSectionsModel* sections READ sections CONSTANT)
    Q_PROPERTY(QString activeSection READ activeSection NOTIFY activeSectionChanged)
    Q_PROPERTY(QString activeTitle READ activeTitle NOTIFY activeSectionChanged)
    Q_PROPERTY(QString activeSubtitle READ activeSubtitle NOTIFY activeSectionChanged)
    Q_PROPERTY(QUrl activeScreen READ activeScreen NOTIFY activeSectionChanged)
    Q_PROPERTY(QString newsCategory READ newsCategory WRITE setNewsCategory NOTIFY
                   chosenSubsectionsChanged)
    Q_PROPERTY(QString knowledgeCategory READ knowledgeCategory WRITE setKnowledgeCategory NOTIFY
                   chosenSubsectionsChanged)
    // Section id → chosen sub-section code, for the sidebar's lists.
    Q_PROPERTY(QVariantMap chosenSubsections READ chosenSubsections NOTIFY chosenSubsectionsChanged)
    // "news", "knowledge" or empty: opening one list folds the other.
    Q_PROPERTY(QString openList READ openList NOTIFY openListChanged)
    Q_PROPERTY(bool signOutOpen READ signOutOpen NOTIFY signOutOpenChanged)
    // First line of the user block.
    Q_PROPERTY(QString userTitle READ userTitle NOTIFY userTitleChanged)
    // Asked before another section replaces a screen that holds unsaved work.
    Q_PROPERTY(veltan::ui::LeaveGuard* leaveGuard READ leaveGuard WRITE setLeaveGuard NOTIFY
                   leaveGuardChanged)

public:
    // The frame's sections; follows the frame's session.
    explicit WorkspaceNavigation(QObject* parent = nullptr);
    // Without a session, tests set the values themselves.
    explicit WorkspaceNavigation(const SectionRegistry& sections,
                                 veltan::session::Session* session = nullptr,
                                 QObject* parent = nullptr);

    QString profileId() const { return m_profileId; }
    void setProfileId(const QString& profileId);
    QString role() const { return m_role; }
    void setRole(const QString& role);
    QString fullName() const { return m_fullName; }
    void setFullName(const QString& fullName);
    // Cut to what one line can show: the portal's text may be of any length.
    QString email() const;
    void setEmail(const QString& email);

    SidebarSectionsModel* sections() { return &m_sections; }
    QString activeSection() const { return m_activeSection; }
    QString activeTitle() const;
    QString activeSubtitle() const;
    QUrl activeScreen() const;
    QString newsCategory() const { return m_newsCategory; }
    void setNewsCategory(const QString& code);
    QString knowledgeCategory() const { return m_knowledgeCategory; }
    void setKnowledgeCategory(const QString& code);
    QVariantMap chosenSubsections() const;
    QString openList() const { return m_openList; }
    bool signOutOpen() const { return m_signOutOpen; }
    QString userTitle() const;
    veltan::ui::LeaveGuard* leaveGuard() const { return m_leaveGuard; }
    void setLeaveGuard(veltan::ui::LeaveGuard* guard);

    // A click on a section button: shows its screen, and unfolds or folds the lists. Another
    // section goes through the leave guard, so that unsaved work is dropped only when the user
    // says so.
    Q_INVOKABLE void chooseSection(const QString& id);
    // A click on a sub-section button of the section's list; the active section stays.
    Q_INVOKABLE void chooseSubsection(const QString& sectionId, const QString& code);
    // A click on the user block.
    Q_INVOKABLE void toggleSignOut();

signals:
    void profileIdChanged();
    void userTitleChanged();
    void emailChanged();
    void activeSectionChanged();
    void chosenSubsectionsChanged();
    void openListChanged();
    void signOutOpenChanged();
    void leaveGuardChanged();

private:
    void showSection(const QString& id);
    void setOpenList(const QString& list);

    const SectionRegistry& m_registry;
    QString m_profileId;
    QString m_role;
    QString m_fullName;
    QString m_email;
    QString m_activeSection = QStringLiteral("home");
    QString m_newsCategory = QStringLiteral("all");
    QString m_knowledgeCategory = QStringLiteral("all");
    QString m_openList;
    bool m_signOutOpen = false;
    QPointer<veltan::ui::LeaveGuard> m_leaveGuard;
    SidebarSectionsModel m_sections{this};
};

} // namespace veltan::workspace
