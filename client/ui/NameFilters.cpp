/*
 * Turns the filter texts a caller hands to a chooser into labels and pattern lists, and tests file
 * names against them. Both halves share one convention: an empty pattern list stands for every
 * file.
 */
#include "NameFilters.h"

#include <QRegularExpression>

namespace veltan::ui {

QList<NameFilter> parseNameFilters(const QStringList& filters) {
    // The end anchor makes the last parentheses the pattern list: "A (b) (*.c)" gives the label "A
    // (b)" and the pattern *.c.
    static const QRegularExpression labelled(QStringLiteral(R"(^(.*?)\s*\(([^()]*)\)\s*$)"));
    QList<NameFilter> parsed;
    for (const QString& text : filters) {
        NameFilter filter;
        const QRegularExpressionMatch match = labelled.match(text);
        const QString patterns = match.hasMatch() ? match.captured(2) : text;
        filter.label = match.hasMatch() && !match.captured(1).isEmpty()
                           ? match.captured(1).trimmed()
                           : text.trimmed();
        filter.patterns =
            patterns.split(QRegularExpression(QStringLiteral(R"([\s;]+)")), Qt::SkipEmptyParts);
        // Taken as a wildcard, *.* would refuse a name without a dot, such as README; with it
        // removed, a filter holding nothing else accepts every file.
        filter.patterns.removeAll(QStringLiteral("*"));
        filter.patterns.removeAll(QStringLiteral("*.*"));
        parsed.append(std::move(filter));
    }
    return parsed;
}

bool matchesNameFilter(const NameFilter& filter, const QString& fileName) {
    if (filter.patterns.isEmpty()) {
        return true;
    }
    for (const QString& pattern : filter.patterns) {
        // The converted expression is anchored at both ends, so *.png accepts A.PNG but not
        // a.png.txt.
        const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                          QRegularExpression::CaseInsensitiveOption);
        if (wildcard.match(fileName).hasMatch()) {
            return true;
        }
    }
    return false;
}

} // namespace veltan::ui
