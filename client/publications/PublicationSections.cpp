#include "PublicationSections.h"

#include "PublicationCategories.h"
#include "SectionRegistry.h"

using namespace veltan::workspace;

namespace veltan::publications {

namespace {

QList<Subsection> subsectionsOf(const QList<Category>& categories) {
    QList<Subsection> subsections;
    for (const Category& category : categories) {
        subsections.append(
            {category.code,
             category.subsectionLabel.isEmpty() ? category.label : category.subsectionLabel,
             category.subsectionIcon});
    }
    return subsections;
}

} // namespace

void registerSections(SectionRegistry& sections) {
    sections.add({
        .id = QStringLiteral("knowledge"),
        .label = QStringLiteral("База знаний"),
        .icon = QStringLiteral("book-open"),
        .title = QStringLiteral("База знаний"),
        .subtitle = QStringLiteral("Документация и инструкции для сотрудников"),
        .subsections = subsectionsOf(knowledgeCategories()),
        .chosenColor = QStringLiteral("#141A2D"),
        .hoverColor = QStringLiteral("#0C111F"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Publications/KnowledgeScreen.qml")),
    });
    sections.add({
        .id = QStringLiteral("news"),
        .label = QStringLiteral("Новости"),
        .icon = QStringLiteral("newspaper"),
        .title = QStringLiteral("Новости"),
        .subtitle = QStringLiteral("Последние события и объявления компании"),
        .subsections = subsectionsOf(newsCategories()),
        .chosenColor = QStringLiteral("#111629"),
        .hoverColor = QStringLiteral("#111629"),
        .screen = QUrl(QStringLiteral("qrc:/qt/qml/Veltan/Publications/NewsScreen.qml")),
    });
}

} // namespace veltan::publications
