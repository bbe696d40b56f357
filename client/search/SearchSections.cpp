#include "SearchSections.h"

#include "SectionRegistry.h"

using namespace veltan::workspace;

namespace veltan::search {

void registerSections(SectionRegistry& sections) {
    sections.add({
        .id = QStringLiteral("search"),
        .label = QStringLiteral("Поиск"),
        .icon = QStringLiteral("magnifying-glass"),
        .title = QStringLiteral("Поиск"),
        .subtitle = QStringLiteral("Найти сотрудников, новости, статьи"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Search/SearchScreen.qml")),
    });
}

} // namespace veltan::search
