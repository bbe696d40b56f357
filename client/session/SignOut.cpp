/*
 * Ends the local session in a fixed order: stored token, then session state, then the page change.
 */
#include "SignOut.h"

#include "PageNavigator.h"
#include "PersistedKeys.h"
#include "Session.h"

void signOut(PersistedKeys& keys, Session& session, PageNavigator& navigator) {
    keys.removeRefreshToken();
    session.logout();
    navigator.go(PageNavigator::signInPage);
}
