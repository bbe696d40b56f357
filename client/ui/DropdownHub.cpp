/*
 * Numbers the selectors and passes each opening on to all listeners as a signal.
 */
#include "DropdownHub.h"

namespace veltan::ui {

QString DropdownHub::nextIdentifier() {
    return QStringLiteral("dropdown-%1").arg(++m_lastNumber);
}

void DropdownHub::announceOpened(const QString& identifier) {
    emit opened(identifier);
}

} // namespace veltan::ui
