#include "HtmlTree.h"

#include <QSet>
#include <gumbo.h>

namespace veltan::publications {
namespace {

const GumboNode* bodyOf(const GumboNode* root) {
    if (!root || root->type != GUMBO_NODE_ELEMENT) {
        return nullptr;
    }
    const GumboVector& children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (child->type == GUMBO_NODE_ELEMENT && child->v.element.tag == GUMBO_TAG_BODY) {
            return child;
        }
    }
    return nullptr;
}

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Elements that never hold others open: void elements, and those the next of their kind closes.
bool addsNoDepth(const QByteArray& name) {
    static const QSet<QByteArray> names = {
        "area", "base",  "br",    "col",    "embed",    "hr",      "img",      "image", "input",
        "link", "meta",  "param", "source", "track",    "wbr",     "keygen",   "p",     "li",
        "dt",   "dd",    "tr",    "td",     "th",       "option",  "optgroup", "rb",    "rt",
        "rp",   "thead", "tbody", "tfoot",  "colgroup", "caption", "html",     "head",  "body"};
    return names.contains(name);
}

bool isRawText(const QByteArray& name) {
    return name == "script" || name == "style" || name == "textarea" || name == "title" ||
           name == "xmp" || name == "noscript" || name == "iframe" || name == "noembed" ||
           name == "noframes" || name == "plaintext";
}

// The end of the tag that starts at `from` ('<'), quotes respected; -1 when it never ends.
qsizetype tagEnd(const QByteArray& html, qsizetype from) {
    char quote = 0;
    for (qsizetype i = from + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return -1;
}

// Elements nested deeper than `limit` lose their tags (their text stays). No real publication
// comes near it; without it, hostile nesting costs the HTML parser time squared in the depth and
// its recursive clean-up a stack as deep as the input.
QByteArray boundedNesting(const QByteArray& html, int limit) {
    QByteArray out;
    int depth = 0;
    int dropped = 0;
    bool changed = false;
    qsizetype copied = 0;
    qsizetype i = html.indexOf('<');
    while (i >= 0 && i + 1 < html.size()) {
        const char next = html[i + 1];
        if (next == '!') { // comment, doctype, CDATA
            const bool comment = html.mid(i, 4) == "<!--";
            const qsizetype end = comment ? html.indexOf("-->", i + 4) : html.indexOf('>', i);
            if (end < 0) {
                break;
            }
            i = html.indexOf('<', end);
            continue;
        }
        const bool closing = next == '/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        if (nameStart >= html.size() || !isLetter(html[nameStart])) {
            i = html.indexOf('<', i + 1);
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < html.size() &&
               (isLetter(html[nameEnd]) || (html[nameEnd] >= '0' && html[nameEnd] <= '9'))) {
            ++nameEnd;
        }
        const QByteArray name = html.mid(nameStart, nameEnd - nameStart).toLower();
        const qsizetype end = tagEnd(html, i);
        if (end < 0) {
            break;
        }
        bool drop = false;
        if (closing) {
            if (!addsNoDepth(name)) {
                if (dropped > 0) {
                    --dropped;
                    drop = true;
                } else {
                    depth = std::max(0, depth - 1);
                }
            }
        } else if (!addsNoDepth(name) && html[end - 1] != '/') {
            if (depth >= limit) {
                ++dropped;
                drop = true;
            } else {
                ++depth;
            }
        }
        if (drop) {
            out += html.mid(copied, i - copied);
            copied = end + 1;
            changed = true;
        }
        qsizetype resume = end + 1;
        if (!closing && isRawText(name)) {
            const qsizetype close = html.indexOf("</" + name, resume);
            if (close < 0) {
                break;
            }
            resume = close; // its own end tag follows and takes the depth back
        }
        i = html.indexOf('<', resume);
    }
    if (!changed) {
        return html;
    }
    out += html.mid(copied);
    return out;
}

} // namespace

void withHtmlBody(const QByteArray& html, const std::function<void(const GumboNode*)>& visit) {
    constexpr int depthLimit = 512;
    const QByteArray bounded = boundedNesting(html, depthLimit);
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0; // errors are of no use here; broken input only costs memory
    GumboOutput* output = gumbo_parse_with_options(&options, bounded.constData(),
                                                   static_cast<size_t>(bounded.size()));
    visit(bodyOf(output->root));
    gumbo_destroy_output(&options, output);
}

} // namespace veltan::publications
