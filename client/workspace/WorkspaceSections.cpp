/*
 * Hands the registry two complete sections, one through add and one through addClosing, each with
 * its texts, icon and QML screen.
 */
#include "WorkspaceSections.h"

#include "SectionRegistry.h"

namespace veltan::workspace {

void registerSections(SectionRegistry& sections) {
    // Both entries leave out subsections and needsProfile, so choosing either folds any open list
    // and neither requires a profile.
    sections.add({
        .id = QStringLiteral("home"),
        .label = QStringLiteral("Главная"),
        .icon = QStringLiteral("house"),
        .title = QStringLiteral("Главная"),
        .subtitle =
            QStringLiteral("Добро пожаловать в систему управления корпоративными ресурсами"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Workspace/HomeScreen.qml")),
    });
    sections.addClosing({
        .id = QStringLiteral("info"),
        .label = QStringLiteral("О программе"),
        .icon = QStringLiteral("info"),
        .title = QStringLiteral("О программе"),
        .subtitle = QStringLiteral("Информация о системе управления корпоративными ресурсами"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Workspace/AboutScreen.qml")),
    });
}

} // namespace veltan::workspace
