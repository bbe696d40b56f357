/*
 * Packs a click into a LinkClick, lets decideLinkAction judge it, and passes addresses meant for
 * outside to ShellOperations. The ShellOperations pointer is not owned and must stay valid while
 * clicks arrive.
 */
#include "LinkHandler.h"

#include "LinkRules.h"
#include "ShellOperations.h"

#include <QLoggingCategory>

namespace veltan::shell {

Q_LOGGING_CATEGORY(lcLinks, "veltan.links")

LinkHandler::LinkHandler(ShellOperations* shell, QObject* parent)
    : QObject(parent), m_shell(shell) {}

bool LinkHandler::handleClick(const QString& href, const QString& target, int button,
                              int modifiers) {
    const veltan::shell::LinkClick click{href, target, static_cast<Qt::MouseButton>(button),
                                         Qt::KeyboardModifiers(modifiers)};
    if (veltan::shell::decideLinkAction(click) != veltan::shell::LinkAction::OpenExternally) {
        return false;
    }
    const QString error = m_shell->openAddress(href);
    if (!error.isEmpty()) {
        qCWarning(lcLinks).noquote() << "Не удалось открыть ссылку:" << error;
    }
    // A failed opening still counts as handled, so the view does not follow the link itself.
    return true;
}

} // namespace veltan::shell
