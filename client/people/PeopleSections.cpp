/*
 * Describes the profile and employee directory sections to the workspace's registry, giving for
 * each its id, menu texts, icon and the QML screen to load. The calls are made in the intended
 * order, profile first, and the profile entry alone sets needsProfile.
 */
#include "PeopleSections.h"

#include "SectionRegistry.h"

using namespace veltan::workspace;

namespace veltan::people {

void registerSections(SectionRegistry& sections) {
    sections.add({
        .id = QStringLiteral("profile"),
        .label = QStringLiteral("Мой профиль"),
        .icon = QStringLiteral("user"),
        .title = QStringLiteral("Мой профиль"),
        .subtitle = QStringLiteral("Управление личной информацией и настройками безопасности"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/People/ProfileScreen.qml")),
        .needsProfile = true,
    });
    sections.add({
        .id = QStringLiteral("users"),
        .label = QStringLiteral("Сотрудники"),
        .icon = QStringLiteral("users"),
        .title = QStringLiteral("Сотрудники"),
        .subtitle = QStringLiteral("Профили сотрудников, информация, визитки"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/People/DirectoryScreen.qml")),
    });
}

} // namespace veltan::people
