#include "PublicationCategories.h"

using namespace veltan::ui;

namespace veltan::publications {

const QList<Category>& newsCategories() {
    static const QList<Category> list = {
        {QStringLiteral("all"), QStringLiteral("Без категории"), QStringLiteral("squares-four"),
         QStringLiteral("Все")},
        {QStringLiteral("events"), QStringLiteral("События"), QStringLiteral("calendar-blank")},
        {QStringLiteral("achievements"), QStringLiteral("Достижения"), QStringLiteral("trophy")},
        {QStringLiteral("press"), QStringLiteral("Пресс-релизы"), QStringLiteral("file-text")},
        {QStringLiteral("interview"), QStringLiteral("Интервью"), QStringLiteral("microphone")},
    };
    return list;
}

const QList<Category>& knowledgeCategories() {
    static const QList<Category> list = {
        {QStringLiteral("all"), QStringLiteral("Все категории"), QStringLiteral("squares-four"),
         QStringLiteral("Все")},
        {QStringLiteral("processes"), QStringLiteral("Процессы"), QStringLiteral("gear")},
        {QStringLiteral("regulations"), QStringLiteral("Регламенты"), QStringLiteral("file-text")},
        {QStringLiteral("instructions"), QStringLiteral("Инструкции"), QStringLiteral("book-open")},
        {QStringLiteral("products"), QStringLiteral("Наши продукты"), QStringLiteral("package")},
        {QStringLiteral("services"), QStringLiteral("Наши услуги"), QStringLiteral("handshake")},
        {QStringLiteral("templates"), QStringLiteral("Шаблоны"), QStringLiteral("stack")},
        {QStringLiteral("cases"), QStringLiteral("Кейсы"), QStringLiteral("briefcase")},
        {QStringLiteral("brandbooks"), QStringLiteral("Брендбуки"), QStringLiteral("palette")},
    };
    return list;
}

QString categoryLabel(const QList<Category>& categories, const QString& code) {
    // The first match wins. Labels must not be empty, since callers read an empty one as "not
    // found".
    for (const auto& category : categories) {
        if (category.code == code) {
            return category.label;
        }
    }
    return {};
}

QString viewCategoryLabel(const QString& code) {
    const QString news = categoryLabel(newsCategories(), code);
    // For example, "cases" is missing from the news list and gives "Кейсы", while "all" stops at
    // the news list.
    return news.isEmpty() ? categoryLabel(knowledgeCategories(), code) : news;
}

QString viewAuthorName(const QString& name) {
    return name.isEmpty() ? QStringLiteral("Администратор") : name;
}

QList<Choice> categoryChoices(const QList<Category>& categories) {
    QList<Choice> choices;
    for (const Category& category : categories) {
        choices.append({category.code, category.label});
    }
    return choices;
}

} // namespace veltan::publications
