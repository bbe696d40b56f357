/*
 * Adds the files screen to the workspace's section registry. Its id is "folders", unlike its
 * label, so code that looks the section up must use that id.
 */
#include "FileSections.h"

#include "SectionRegistry.h"

using namespace veltan::workspace;

namespace veltan::files {

void registerSections(SectionRegistry& sections) {
    sections.add({
        .id = QStringLiteral("folders"),
        .label = QStringLiteral("Файлы"),
        .icon = QStringLiteral("folder"),
        .title = QStringLiteral("Файлы"),
        .subtitle = QStringLiteral("Управления корпоративными файлами"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Files/FilesScreen.qml")),
    });
}

} // namespace veltan::files
