/*
 * Looks up the three objects anew on every call and passes them to signOut.
 */
#include "WorkspaceSignOut.h"

#include "PageNavigator.h"
#include "PersistedKeys.h"
#include "Session.h"
#include "SignOut.h"

using namespace veltan::session;

namespace veltan::workspace {

using namespace veltan::shell;

void WorkspaceSignOut::run() const {
    PersistedKeys* keys = QmlInstance<PersistedKeys>::get();
    Session* session = QmlInstance<Session>::get();
    PageNavigator* navigator = QmlInstance<PageNavigator>::get();
    // If even one is missing, the call does nothing at all.
    if (keys && session && navigator) {
        signOut(*keys, *session, *navigator);
    }
}

} // namespace veltan::workspace
