#include "WorkspaceNavigation.h"

#include "Session.h"
#include "WorkspaceSections.h"

namespace {

const QString newsId = QStringLiteral("news");
const QString knowledgeId = QStringLiteral("knowledge");

QVariantMap toVariant(const Subsection& subsection) {
    return {{QStringLiteral("code"), subsection.code},
            {QStringLiteral("label"), subsection.label},
            {QStringLiteral("icon"), subsection.icon}};
}

QVariantMap toVariant(const WorkspaceSection& section) {
    QVariantList subsections;
    for (const Subsection& subsection : section.subsections) {
        subsections.append(toVariant(subsection));
    }
    return {{QStringLiteral("id"), section.id},
            {QStringLiteral("label"), section.label},
            {QStringLiteral("icon"), section.icon},
            {QStringLiteral("subsections"), subsections},
            {QStringLiteral("chosenColor"), section.chosenColor},
            {QStringLiteral("hoverColor"), section.hoverColor}};
}

} // namespace

WorkspaceNavigation::WorkspaceNavigation(QObject* parent)
    : WorkspaceNavigation(QmlInstance<Session>::get(), parent) {}

WorkspaceNavigation::WorkspaceNavigation(Session* session, QObject* parent) : QObject(parent) {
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
    for (auto changed : {&Session::profileIdChanged, &Session::roleChanged,
                         &Session::fullNameChanged, &Session::emailChanged}) {
        connect(session, changed, this, follow);
    }
}

void WorkspaceNavigation::setProfileId(const QString& profileId) {
    if (m_profileId != profileId) {
        m_profileId = profileId;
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

QVariantList WorkspaceNavigation::sections() const {
    QVariantList list;
    for (const WorkspaceSection& section : visibleSections(!m_profileId.isEmpty())) {
        list.append(toVariant(section));
    }
    return list;
}

QString WorkspaceNavigation::activeTitle() const {
    const WorkspaceSection* section = findSection(m_activeSection);
    return section ? section->title : QString();
}

QString WorkspaceNavigation::activeSubtitle() const {
    const WorkspaceSection* section = findSection(m_activeSection);
    return section ? section->subtitle : QString();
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
    if (m_role == u"ADMIN") {
        return QStringLiteral("Администратор");
    }
    if (m_role == u"MANAGER") {
        return QStringLiteral("Руководитель");
    }
    return m_fullName;
}

void WorkspaceNavigation::chooseSection(const QString& id) {
    if (!findSection(id)) {
        return;
    }
    if (m_activeSection != id) {
        m_activeSection = id;
        emit activeSectionChanged();
    }
    const bool unfolds = id == newsId || id == knowledgeId;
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
