#include "PublicationViewTexts.h"

#include "PublicationCategories.h"

namespace veltan::publications {

QString PublicationViewTexts::categoryLabel(const QString& code) const {
    return veltan::publications::viewCategoryLabel(code);
}

QString PublicationViewTexts::authorName(const QString& name) const {
    return veltan::publications::viewAuthorName(name);
}

} // namespace veltan::publications
