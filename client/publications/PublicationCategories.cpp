#include "PublicationCategories.h"

namespace veltan::publications {

const QList<Category>& newsCategories() {
    static const QList<Category> list = {
        {QStringLiteral("all"), QStringLiteral("Без категории")},
        {QStringLiteral("events"), QStringLiteral("События")},
        {QStringLiteral("achievements"), QStringLiteral("Достижения")},
        {QStringLiteral("press"), QStringLiteral("Пресс-релизы")},
        {QStringLiteral("interview"), QStringLiteral("Интервью")},
    };
    return list;
}

const QList<Category>& knowledgeCategories() {
    static const QList<Category> list = {
        {QStringLiteral("all"), QStringLiteral("Все категории")},
        {QStringLiteral("processes"), QStringLiteral("Процессы")},
        {QStringLiteral("regulations"), QStringLiteral("Регламенты")},
        {QStringLiteral("instructions"), QStringLiteral("Инструкции")},
        {QStringLiteral("products"), QStringLiteral("Наши продукты")},
        {QStringLiteral("services"), QStringLiteral("Наши услуги")},
        {QStringLiteral("templates"), QStringLiteral("Шаблоны")},
        {QStringLiteral("cases"), QStringLiteral("Кейсы")},
        {QStringLiteral("brandbooks"), QStringLiteral("Брендбуки")},
    };
    return list;
}

QString categoryLabel(const QList<Category>& categories, const QString& code) {
    for (const auto& category : categories) {
        if (category.code == code) {
            return category.label;
        }
    }
    return {};
}

QString viewCategoryLabel(const QString& code) {
    const QString news = categoryLabel(newsCategories(), code);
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
