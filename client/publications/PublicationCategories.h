#pragma once

#include "Choice.h"

#include <QList>
#include <QString>

// The categories of news items and articles, each list led by "all", in the order of the
// drop-down selectors. Codes are compared exactly (case-sensitive).
namespace veltan::publications {

struct Category {
    QString code;
    QString label;
    // How the sidebar lists it under its section: an icon, and a label of its own where the
    // sidebar names it otherwise (there "all" is every category, «Все»); empty: the same label.
    QString subsectionIcon;
    QString subsectionLabel{};
};

const QList<Category>& newsCategories();
const QList<Category>& knowledgeCategories();

// Each category, in order, as an option of the drop-down selectors.
QList<veltan::ui::Choice> categoryChoices(const QList<Category>& categories);

// The label of `code` in `categories`, or "" when it is not there.
QString categoryLabel(const QList<Category>& categories, const QString& code);

// The badge of the publication view: the news label first, then the knowledge label; "" when
// neither list has the code (so "all" reads "Без категории", and no category shows nothing).
QString viewCategoryLabel(const QString& code);

// The author as the view names them: "Администратор" when there is no name.
QString viewAuthorName(const QString& name);

} // namespace veltan::publications
