/*
 * Maps section ids to the QML screens that show them, starting with the workspace's own two and
 * falling back to a placeholder for an id nobody registered.
 */
#include "SectionScreens.h"

namespace {

QUrl workspaceScreen(const char* file) {
    return QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Workspace/") + QLatin1String(file));
}

} // namespace

SectionScreens::SectionScreens(QObject* parent) : QObject(parent) {
    add(QStringLiteral("home"), workspaceScreen("HomeScreen.qml"));
    add(QStringLiteral("info"), workspaceScreen("AboutScreen.qml"));
}

void SectionScreens::add(const QString& sectionId, const QUrl& screen) {
    // Registering an id again replaces its screen, including the built-in ones.
    m_screens.insert(sectionId, screen);
}

QUrl SectionScreens::source(const QString& sectionId) const {
    return m_screens.value(sectionId, workspaceScreen("SectionPlaceholder.qml"));
}
