#pragma once

namespace veltan::shell {
class PageNavigator;
}

namespace veltan::session {

class PersistedKeys;
class Session;

// Signing out of the workspace: forgets the remembered refresh token, empties the session and
// shows the sign-in page. The portal address stays; the portal is not told. The screen data kept
// for the account goes with the session (QueryCache follows it), before the sign-in page shows.
void signOut(PersistedKeys& keys, Session& session, veltan::shell::PageNavigator& navigator);

} // namespace veltan::session
