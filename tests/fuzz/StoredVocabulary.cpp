/*
 * Parses HTML with gumbo and holds the tree against a fixed table of elements and attributes.
 * vocabularyBreaches looks up each element by tag name and passes its attributes to
 * checkAttribute, which adds a line for each broken rule; imageSources gathers addresses over the
 * same walk. Links and images are judged by isStoredScheme, which relies on addressScheme to find
 * the scheme. The tree exists only while withTree runs, so visitors copy what they keep into
 * QStrings.
 */
#include "StoredVocabulary.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gumbo.h>

namespace veltan::fuzz {
namespace {

// The attributes each element may carry, with their only possible value ("" = any value that
// the element's own check below accepts).
const QHash<QString, QHash<QString, QString>>& vocabulary() {
    static const QHash<QString, QHash<QString, QString>> elements = [] {
        const QHash<QString, QString> aligned{{QStringLiteral("style"), QString()}};
        // html, head and body are in the table because the parser adds them even around a bare
        // fragment such as "<p>x</p>"; without them all content would be in breach.
        QHash<QString, QHash<QString, QString>> map{
            {QStringLiteral("html"), {}},
            {QStringLiteral("head"), {}},
            {QStringLiteral("body"), {}},
            {QStringLiteral("p"), aligned},
            {QStringLiteral("strong"), {}},
            {QStringLiteral("em"), {}},
            {QStringLiteral("u"), {}},
            {QStringLiteral("s"), {}},
            {QStringLiteral("code"), {{QStringLiteral("class"), QString()}}},
            {QStringLiteral("a"),
             {{QStringLiteral("target"), QStringLiteral("_blank")},
              {QStringLiteral("rel"), QStringLiteral("noopener noreferrer nofollow")},
              {QStringLiteral("href"), QString()}}},
            {QStringLiteral("ul"), {{QStringLiteral("class"), QStringLiteral("list-disc ml-7.5")}}},
            {QStringLiteral("ol"),
             {{QStringLiteral("class"), QStringLiteral("list-decimal ml-7.5")},
              {QStringLiteral("start"), QString()}}},
            {QStringLiteral("li"), {}},
            {QStringLiteral("blockquote"),
             {{QStringLiteral("class"), QStringLiteral("border-l-3 border-[#151A29] pl-2.5")}}},
            {QStringLiteral("pre"),
             {{QStringLiteral("class"), QStringLiteral("bg-[#151A29] rounded-[5px] p-2.5")}}},
            {QStringLiteral("br"), {}},
            {QStringLiteral("hr"), {}},
            {QStringLiteral("img"),
             {{QStringLiteral("src"), QString()},
              {QStringLiteral("alt"), QString()},
              {QStringLiteral("title"), QString()},
              {QStringLiteral("width"), QString()},
              {QStringLiteral("height"), QString()}}},
        };
        for (int level = 1; level <= 6; ++level) {
            // Gives h1 to h6 the same single attribute as p.
            map.insert(QStringLiteral("h%1").arg(level), aligned);
        }
        return map;
    }();
    return elements;
}

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Depth first without recursion: the content's nesting must not decide the checker's stack.
void walk(const GumboNode* root, const std::function<void(const GumboNode*)>& visit) {
    QList<const GumboNode*> pending{root};
    while (!pending.isEmpty()) {
        const GumboNode* node = pending.takeLast();
        // Text, comments and whitespace have no tag or attributes to judge. Templates are kept
        // because they use the same element part of the node and can hold children.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) {
            continue;
        }
        visit(node);
        const GumboVector& children = node->v.element.children;
        // Pushed last to first because the list is used as a stack: children a, b, c go in as c,
        // b, a, and a is taken out next. This keeps visits, and so the image addresses, in
        // document order.
        for (unsigned i = children.length; i > 0; --i) {
            pending.append(static_cast<const GumboNode*>(children.data[i - 1]));
        }
    }
}

void withTree(const QString& html, const std::function<void(const GumboNode*)>& visit) {
    // The buffer must outlive the walk, since original_tag in the nodes points into it and tagName
    // reads it.
    const QByteArray bytes = html.toUtf8();
    GumboOutput* output =
        gumbo_parse_with_options(&kGumboDefaultOptions, bytes.constData(), bytes.size());
    walk(output->root, visit);
    gumbo_destroy_output(&kGumboDefaultOptions, output);
}

QString tagName(const GumboNode* node) {
    if (node->v.element.tag != GUMBO_TAG_UNKNOWN) {
        return text(gumbo_normalized_tagname(node->v.element.tag));
    }
    // Gumbo has no name for an unknown tag, so the name is cut from the source: "<Foo a=1>"
    // becomes "Foo", then "foo". The piece is a copy because the call trims it in place and the
    // node must stay as it was.
    GumboStringPiece original = node->v.element.original_tag;
    gumbo_tag_from_original_text(&original);
    return QString::fromUtf8(original.data, static_cast<qsizetype>(original.length)).toLower();
}

void checkAttribute(const QString& tag, const QString& name, const QString& value,
                    const GumboNode* parent, QStringList& breaches) {
    auto breach = [&](const QString& why) {
        breaches << QStringLiteral("<%1 %2=\"%3\">: %4").arg(tag, name, value, why);
    };
    const auto allowed = vocabulary().value(tag);
    if (!allowed.contains(name)) {
        breach(QStringLiteral("attribute outside the vocabulary"));
        return;
    }
    // Three steps decide: the name must be in the element's table, a fixed value must match
    // exactly, and only a free value reaches the checks by name below. Free attributes without
    // such a check, like alt or width, accept anything.
    const QString fixed = allowed.value(name);
    if (!fixed.isEmpty()) {
        if (value != fixed) {
            breach(QStringLiteral("value other than \"%1\"").arg(fixed));
        }
        return;
    }
    if (name == u"style") {
        static const QRegularExpression align(
            QStringLiteral("^text-align: (left|center|right|justify)$"));
        if (!align.match(value).hasMatch()) {
            breach(QStringLiteral("style other than an alignment"));
        }
    } else if (name == u"class") { // code
        // Only code gets here, since the other elements with a class have a fixed one and returned
        // above. A class "language-cpp" passes directly inside pre, but not on inline code.
        const bool inPre =
            parent && parent->type == GUMBO_NODE_ELEMENT && parent->v.element.tag == GUMBO_TAG_PRE;
        static const QRegularExpression language(QStringLiteral("^language-\\S+$"));
        if (!inPre || !language.match(value).hasMatch()) {
            breach(QStringLiteral("class other than a code block's language"));
        }
    } else if (name == u"start") {
        // "3" and "-3" pass; "+3", "1.5" and an empty value do not.
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
        if (!number.match(value).hasMatch()) {
            breach(QStringLiteral("start that is no number"));
        }
    } else if (name == u"href" || name == u"src") {
        if (!isStoredScheme(value)) {
            breach(QStringLiteral("address with scheme \"%1\"").arg(addressScheme(value)));
        }
        // Needed besides the scheme check, because an empty address has no scheme and
        // isStoredScheme accepts that.
        if (value.isEmpty()) {
            breach(QStringLiteral("empty address"));
        }
    }
}

} // namespace

// The scheme of an address the way a browser finds it: leading and trailing C0 controls and
// spaces dropped, tabs and line breaks removed anywhere.
QString addressScheme(const QString& address) {
    QString cleaned;
    for (const QChar c : address) {
        // Dropped anywhere, so a scheme split by a tab is still recognised: "ht", tab, "tp:x"
        // yields "http".
        if (c != u'\t' && c != u'\n' && c != u'\r') {
            cleaned += c;
        }
    }
    // A leading space or control would keep the pattern from matching at the start, and the
    // address would pass as one without a scheme.
    while (!cleaned.isEmpty() && cleaned.front().unicode() <= 0x20) {
        cleaned.remove(0, 1);
    }
    // The scheme must start with a letter and run unbroken to the colon, so "/a:b" and "1a:b" have
    // none.
    static const QRegularExpression scheme(QStringLiteral("^([A-Za-z][A-Za-z0-9+.\\-]*):"));
    const auto match = scheme.match(cleaned);
    return match.hasMatch() ? match.captured(1).toLower() : QString();
}

bool isStoredScheme(const QString& address) {
    // The empty entry admits addresses without a scheme, such as "/files/1".
    static const QSet<QString> allowed{QString(),
                                       QStringLiteral("http"),
                                       QStringLiteral("https"),
                                       QStringLiteral("ftp"),
                                       QStringLiteral("ftps"),
                                       QStringLiteral("mailto"),
                                       QStringLiteral("tel"),
                                       QStringLiteral("callto"),
                                       QStringLiteral("sms"),
                                       QStringLiteral("cid"),
                                       QStringLiteral("xmpp")};
    return allowed.contains(addressScheme(address));
}

QStringList vocabularyBreaches(const QString& html) {
    QStringList breaches;
    withTree(html, [&](const GumboNode* node) {
        const QString tag = tagName(node);
        if (!vocabulary().contains(tag)) {
            breaches << QStringLiteral("<%1>: element outside the vocabulary").arg(tag);
            // One line is enough for an unknown element, so its attributes are not examined, but
            // the walk still visits its children.
            return;
        }
        const GumboVector& attributes = node->v.element.attributes;
        for (unsigned i = 0; i < attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(attributes.data[i]);
            checkAttribute(tag, text(attribute->name), text(attribute->value), node->parent,
                           breaches);
        }
    });
    return breaches;
}

QStringList imageSources(const QString& html) {
    QStringList sources;
    withTree(html, [&](const GumboNode* node) {
        if (node->v.element.tag == GUMBO_TAG_IMG) {
            const GumboAttribute* src = gumbo_get_attribute(&node->v.element.attributes, "src");
            // An image without src adds an empty string, so the list has one entry for each img
            // element.
            sources << (src ? text(src->value) : QString());
        }
    });
    return sources;
}

} // namespace veltan::fuzz
