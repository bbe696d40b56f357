/*
 * Maps the scope string of a highlighted token to a colour and font style. A fixed table, built
 * once on first use, gives the colour of a scope's first dotted part; the lookup walks nested
 * scopes from the inside out and merges what they give.
 */
#include "SyntaxColours.h"

#include <QHash>
#include <QString>

namespace veltan::publications {

namespace {

const QHash<QString, QColor>& colourByScope() {
    static const QHash<QString, QColor> table = [] {
        QHash<QString, QColor> colours;
        const auto set = [&colours](std::initializer_list<const char*> scopes, const char* hex) {
            for (const char* scope : scopes) {
                colours.insert(QString::fromLatin1(scope), QColor(QString::fromLatin1(hex)));
            }
        };
        set({"comment"}, "#999999");
        set({"keyword", "selector-tag", "doctag", "section", "attr"}, "#88AECE");
        set({"attribute"}, "#C59BC1");
        set({"name", "type", "number", "selector-id", "quote", "template-tag", "built_in", "title",
             "literal"},
            "#F08D49");
        set({"selector-class", "meta", "selector-pseudo"}, "#88AECE");
        set({"string", "regexp", "symbol", "variable", "template-variable", "link",
             "selector-attr"},
            "#B5BD68");
        set({"bullet", "code"}, "#CCCCCC");
        set({"subst"}, "#FFFFFF");
        set({"deletion"}, "#DE7176");
        set({"addition"}, "#76C490");
        return colours;
    }();
    return table;
}

} // namespace

TokenLook tokenLook(QStringView kind) {
    TokenLook look;
    const auto scopes = kind.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Innermost first: the inner scope's own rule wins, the outer ones fill in what it lacks.
    for (auto it = scopes.rbegin(); it != scopes.rend(); ++it) {
        // Only the part before the first dot is looked up, so "title.function" takes the colour of
        // "title".
        const QString scope = it->split(QLatin1Char('.')).first().toString();
        if (!look.colour.isValid()) {
            // An unknown scope yields an invalid colour, which leaves the question to the next
            // scope outwards. For "meta string", "string" sets #B5BD68 first and "meta" no longer
            // changes it.
            look.colour = colourByScope().value(scope);
        }
        // Unlike the colour, italic and bold add up over all levels: "strong emphasis" gives both.
        look.italic = look.italic || scope == QLatin1String("emphasis");
        look.bold = look.bold || scope == QLatin1String("strong");
    }
    return look;
}

} // namespace veltan::publications
