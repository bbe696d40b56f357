/*
 * Holds the workspace's sections as one constant table and answers lookups on it. The table is
 * built on the first call of workspaceSections(), partly from full rows and partly through
 * plain(), which fills rows that have no sub-sections. visibleSections() filters it into a new
 * list, while findSection() points into the table itself, so both follow its order and contents.
 */
#include "WorkspaceSections.h"

#include <algorithm>

namespace {

QList<Subsection> newsSubsections() {
    return {
        {QStringLiteral("all"), QStringLiteral("Все"), QStringLiteral("squares-four")},
        {QStringLiteral("events"), QStringLiteral("События"), QStringLiteral("calendar-blank")},
        {QStringLiteral("achievements"), QStringLiteral("Достижения"), QStringLiteral("trophy")},
        {QStringLiteral("press"), QStringLiteral("Пресс-релизы"), QStringLiteral("file-text")},
        {QStringLiteral("interview"), QStringLiteral("Интервью"), QStringLiteral("microphone")},
    };
}

QList<Subsection> knowledgeSubsections() {
    return {
        {QStringLiteral("all"), QStringLiteral("Все"), QStringLiteral("squares-four")},
        {QStringLiteral("processes"), QStringLiteral("Процессы"), QStringLiteral("gear")},
        {QStringLiteral("regulations"), QStringLiteral("Регламенты"), QStringLiteral("file-text")},
        {QStringLiteral("instructions"), QStringLiteral("Инструкции"), QStringLiteral("book-open")},
        {QStringLiteral("products"), QStringLiteral("Наши продукты"), QStringLiteral("package")},
        {QStringLiteral("services"), QStringLiteral("Наши услуги"), QStringLiteral("handshake")},
        {QStringLiteral("templates"), QStringLiteral("Шаблоны"), QStringLiteral("stack")},
        {QStringLiteral("cases"), QStringLiteral("Кейсы"), QStringLiteral("briefcase")},
        {QStringLiteral("brandbooks"), QStringLiteral("Брендбуки"), QStringLiteral("palette")},
    };
}

// The trailing empty braces are subsections, chosenColor and hoverColor, matched by position, so a
// field added or moved in WorkspaceSection has to be followed here and in the full rows below.
// `id` and `icon` go through fromLatin1 and must stay within Latin-1, which is why the Cyrillic
// texts arrive as QString.
WorkspaceSection plain(const char* id, const QString& label, const char* icon, const QString& title,
                       const QString& subtitle) {
    return {QString::fromLatin1(id), label, QString::fromLatin1(icon), title, subtitle, {}, {}, {}};
}

} // namespace

const QList<WorkspaceSection>& workspaceSections() {
    // A function-local static is initialised exactly once, even when several threads make the
    // first call together. The list is const from then on, so the addresses of its elements hold
    // until static destruction at exit.
    static const QList<WorkspaceSection> sections = {
        plain("home", QStringLiteral("Главная"), "house", QStringLiteral("Главная"),
              QStringLiteral("Добро пожаловать в систему управления корпоративными ресурсами")),
        plain("search", QStringLiteral("Поиск"), "magnifying-glass", QStringLiteral("Поиск"),
              QStringLiteral("Найти сотрудников, новости, статьи")),
        plain("profile", QStringLiteral("Мой профиль"), "user", QStringLiteral("Мой профиль"),
              QStringLiteral("Управление личной информацией и настройками безопасности")),
        plain("users", QStringLiteral("Сотрудники"), "users", QStringLiteral("Сотрудники"),
              QStringLiteral("Профили сотрудников, информация, визитки")),
        plain("companies", QStringLiteral("Орг. структура"), "building-apartment",
              QStringLiteral("Орг. структура"),
              QStringLiteral("Организационная структура компании")),
        {QStringLiteral("knowledge"), QStringLiteral("База знаний"), QStringLiteral("book-open"),
         QStringLiteral("База знаний"), QStringLiteral("Документация и инструкции для сотрудников"),
         knowledgeSubsections(), QStringLiteral("#141A2D"), QStringLiteral("#0C111F")},
        {QStringLiteral("news"), QStringLiteral("Новости"), QStringLiteral("newspaper"),
         QStringLiteral("Новости"), QStringLiteral("Последние события и объявления компании"),
         newsSubsections(), QStringLiteral("#111629"), QStringLiteral("#111629")},
        plain("folders", QStringLiteral("Файлы"), "folder", QStringLiteral("Файлы"),
              QStringLiteral("Управления корпоративными файлами")),
        plain("info", QStringLiteral("О программе"), "info", QStringLiteral("О программе"),
              QStringLiteral("Информация о системе управления корпоративными ресурсами")),
    };
    return sections;
}

// Copies the rows in table order. Without a profile the nine rows of the table become eight.
QList<WorkspaceSection> visibleSections(bool hasProfile) {
    QList<WorkspaceSection> sections;
    for (const WorkspaceSection& section : workspaceSections()) {
        // This literal has to match the id in the table; if the two drift apart, the profile
        // section shows for everyone.
        if (hasProfile || section.id != u"profile") {
            sections.append(section);
        }
    }
    return sections;
}

// Returns null when no id matches; the comparison is exact, case included. It searches the whole
// table, so "profile" is found even for a user whose visibleSections() leaves it out.
const WorkspaceSection* findSection(const QString& id) {
    // Access through a const reference keeps begin() and end() from detaching the implicitly
    // shared list, so the result points at the table's own element.
    const QList<WorkspaceSection>& sections = workspaceSections();
    const auto found =
        std::find_if(sections.begin(), sections.end(),
                     [&id](const WorkspaceSection& section) { return section.id == id; });
    return found == sections.end() ? nullptr : &*found;
}
