/*
 * Hands codes and names from QML to the shared veltan::publications functions and returns their
 * answers unchanged.
 */
#include "PublicationViewTexts.h"

#include "PublicationCategories.h"

QString PublicationViewTexts::categoryLabel(const QString& code) const {
    return veltan::publications::viewCategoryLabel(code);
}

QString PublicationViewTexts::authorName(const QString& name) const {
    return veltan::publications::viewAuthorName(name);
}
