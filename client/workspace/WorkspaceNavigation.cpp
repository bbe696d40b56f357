/*
 * Holds the sidebar's state and turns clicks into changes of it. Session values arrive through
 * setters that emit only on a real change, and a change of profile id also refills the section
 * list. A click on a section passes chooseSection, then the leave guard if one is set, and ends in
 * showSection, which switches the section and folds or unfolds its list.
 */
#include "WorkspaceNavigation.h"

#include "DisplayCut.h"
#include "Role.h"
#include "SectionRegistry.h"
#include "Session.h"

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::workspace {

using namespace veltan::shell;

namespace {

// These ids are both the keys of chosenSubsections and the section ids chooseSubsection accepts,
// so the two must stay in step.
const QString newsId = QStringLiteral("news");
const QString knowledgeId = QStringLiteral("knowledge");

} // namespace

WorkspaceNavigation::WorkspaceNavigation(QObject* parent)
    : WorkspaceNavigation(*QmlInstance<SectionRegistry>::get(), QmlInstance<Session>::get(),
                          parent) {}

WorkspaceNavigation::WorkspaceNavigation(const SectionRegistry& sections, Session* session,
                                         QObject* parent)
    : QObject(parent), m_registry(sections) {
    // Needed even with a session: setProfileId skips an equal value, so an empty id from the
    // session would never fill the list.
    m_sections.fill(m_registry.visibleSections(false));
    if (!session) {
        return;
    }
    const auto follow = [this, session] {
        setProfileId(session->profileId());
        setRole(session->role());
        setFullName(session->fullName());
        setEmail(session->email());
    };
    follow();
    // Any of the four signals copies all four values; the setters drop the unchanged ones, so only
    // real changes are announced.
    for (auto changed : {&Session::profileIdChanged, &Session::roleChanged,
                         &Session::fullNameChanged, &Session::emailChanged}) {
        connect(session, changed, this, follow);
    }
}

void WorkspaceNavigation::setProfileId(const QString& profileId) {
    if (m_profileId != profileId) {
        m_profileId = profileId;
        // Refilled before the signal, so handlers of profileIdChanged already find the new
        // sections.
        m_sections.fill(m_registry.visibleSections(!m_profileId.isEmpty()));
        emit profileIdChanged();
    }
}

void WorkspaceNavigation::setRole(const QString& role) {
    if (m_role != role) {
        m_role = role;
        emit userTitleChanged();
    }
}

void WorkspaceNavigation::setFullName(const QString& fullName) {
    if (m_fullName != fullName) {
        m_fullName = fullName;
        emit userTitleChanged();
    }
}

void WorkspaceNavigation::setEmail(const QString& email) {
    if (m_email != email) {
        m_email = email;
        emit emailChanged();
    }
}

QString WorkspaceNavigation::email() const {
    return cutForDisplay(m_email, oneLineChars);
}

QString WorkspaceNavigation::activeTitle() const {
    const WorkspaceSection* section = m_registry.find(m_activeSection);
    return section ? section->title : QString();
}

QString WorkspaceNavigation::activeSubtitle() const {
    const WorkspaceSection* section = m_registry.find(m_activeSection);
    return section ? section->subtitle : QString();
}

QUrl WorkspaceNavigation::activeScreen() const {
    return m_registry.screen(m_activeSection);
}

void WorkspaceNavigation::setNewsCategory(const QString& code) {
    if (m_newsCategory != code) {
        m_newsCategory = code;
        emit chosenSubsectionsChanged();
    }
}

void WorkspaceNavigation::setKnowledgeCategory(const QString& code) {
    if (m_knowledgeCategory != code) {
        m_knowledgeCategory = code;
        emit chosenSubsectionsChanged();
    }
}

QVariantMap WorkspaceNavigation::chosenSubsections() const {
    return {{newsId, m_newsCategory}, {knowledgeId, m_knowledgeCategory}};
}

QString WorkspaceNavigation::userTitle() const {
    const Role role = roleOf(m_role);
    // Only an employee is titled by name. Other roles show the role's title, so a new full name
    // can emit userTitleChanged while the text stays the same.
    return role == Role::Employee ? cutForDisplay(m_fullName, oneLineChars) : roleTitle(role);
}

void WorkspaceNavigation::setLeaveGuard(LeaveGuard* guard) {
    if (m_leaveGuard != guard) {
        m_leaveGuard = guard;
        emit leaveGuardChanged();
    }
}

void WorkspaceNavigation::chooseSection(const QString& id) {
    // Unknown ids stop here, because showSection dereferences the found section without checking
    // it.
    if (!m_registry.find(id)) {
        return;
    }
    // Clicking the active section replaces no screen, so it skips the guard and only toggles the
    // list.
    if (m_activeSection == id || !m_leaveGuard) {
        showSection(id);
        return;
    }
    // The QPointer turns null if this object is destroyed before the guard calls back.
    m_leaveGuard->leave([navigation = QPointer(this), id] {
        if (navigation) {
            navigation->showSection(id);
        }
    });
}

void WorkspaceNavigation::showSection(const QString& id) {
    if (m_activeSection != id) {
        m_activeSection = id;
        emit activeSectionChanged();
    }
    const bool unfolds = !m_registry.find(id)->subsections.isEmpty();
    // With "news" unfolded, clicking it again gives an empty string and folds it; a third click
    // unfolds it. A section without subsections folds whatever list was open.
    setOpenList(unfolds && m_openList != id ? id : QString());
}

void WorkspaceNavigation::chooseSubsection(const QString& sectionId, const QString& code) {
    if (sectionId == newsId) {
        setNewsCategory(code);
    } else if (sectionId == knowledgeId) {
        setKnowledgeCategory(code);
    }
}

void WorkspaceNavigation::toggleSignOut() {
    m_signOutOpen = !m_signOutOpen;
    emit signOutOpenChanged();
}

void WorkspaceNavigation::setOpenList(const QString& list) {
    if (m_openList != list) {
        m_openList = list;
        emit openListChanged();
    }
}

} // namespace veltan::workspace
