/*
 * Numbers the selectors from 1 and passes each opening on as a signal.
 */
#include "DropdownHub.h"

QString DropdownHub::nextIdentifier() {
    return QStringLiteral("dropdown-%1").arg(++m_lastNumber);
}

void DropdownHub::announceOpened(const QString& identifier) {
    emit opened(identifier);
}
