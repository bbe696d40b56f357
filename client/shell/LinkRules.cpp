#include "LinkRules.h"

#include <QUrl>

namespace veltan::shell {
namespace {

bool isWebAddress(const QString& href) {
    return href.startsWith(QStringLiteral("http://")) ||
           href.startsWith(QStringLiteral("https://"));
}

// The second rule resolves the address first, so the scheme test is case-insensitive there.
bool hasHandedOverScheme(const QString& href) {
    const QString scheme = QUrl(href).scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
           scheme == QStringLiteral("mailto") || scheme == QStringLiteral("tel");
}

} // namespace

LinkAction decideLinkAction(const LinkClick& click) {
    if (click.href.isEmpty()) {
        return LinkAction::LeaveAlone;
    }
    // First rule: any plain web address leaves the program, whatever button or keys.
    if (isWebAddress(click.href)) {
        return LinkAction::OpenExternally;
    }
    // Second rule: only primary clicks without Meta/Alt that ask for a new window.
    if (click.button != Qt::LeftButton ||
        (click.modifiers & (Qt::MetaModifier | Qt::AltModifier))) {
        return LinkAction::LeaveAlone;
    }
    const bool newWindow = click.target == QStringLiteral("_blank") ||
                           (click.modifiers & (Qt::ControlModifier | Qt::ShiftModifier));
    return newWindow && hasHandedOverScheme(click.href) ? LinkAction::OpenExternally
                                                        : LinkAction::LeaveAlone;
}

} // namespace veltan::shell
