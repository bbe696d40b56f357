/*
 * Maps any requested text onto two pages and signals only when the page changes.
 */
#include "PageNavigator.h"

namespace veltan::shell {

void PageNavigator::go(const QString& page) {
    const QString next = page == workspacePage ? workspacePage : signInPage;
    if (next == m_page) {
        return;
    }
    m_page = next;
    emit pageChanged();
}

} // namespace veltan::shell
