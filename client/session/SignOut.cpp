/*
 * Makes its three calls in a fixed order, so navigation starts only after token removal and logout
 * were called.
 */
#include "SignOut.h"

#include "PageNavigator.h"
#include "PersistedKeys.h"
#include "Session.h"

namespace veltan::session {

using namespace veltan::shell;

void signOut(PersistedKeys& keys, Session& session, PageNavigator& navigator) {
    keys.removeRefreshToken();
    session.logout();
    navigator.go(PageNavigator::signInPage);
}

} // namespace veltan::session
