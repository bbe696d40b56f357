#include "SearchPlainText.h"

#include "DisplayCut.h"
#include "PublicationExcerpt.h"

#include <QRegularExpression>

using namespace veltan::ui;

namespace veltan::search {

namespace {

// A preview shows one line: a longer content is read only as far as one line could reach into it.
constexpr qsizetype readChars = 16 * oneLineChars;

} // namespace

QString searchPlainText(const QString& html) {
    using namespace veltan::publications;
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return collapseBreakMarkers(htmlTextContent(withBreakMarkers(cutForDisplay(html, readChars))))
        .replace(spaces, QStringLiteral(" "))
        .trimmed();
}

} // namespace veltan::search
