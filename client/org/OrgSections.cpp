/*
 * Registers the organisation structure section: its id, its Russian label and titles, its icon,
 * and the resource URL of the QML screen that shows it.
 */
#include "OrgSections.h"

#include "SectionRegistry.h"

using namespace veltan::workspace;

namespace veltan::org {

void registerSections(SectionRegistry& sections) {
    sections.add({
        .id = QStringLiteral("companies"),
        .label = QStringLiteral("Орг. структура"),
        .icon = QStringLiteral("building-apartment"),
        .title = QStringLiteral("Орг. структура"),
        .subtitle = QStringLiteral("Организационная структура компании"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Org/OrgScreen.qml")),
    });
}

} // namespace veltan::org
