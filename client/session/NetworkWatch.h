#pragma once

#include <QObject>

namespace veltan::session {

// Tells the screen-data cache when the network connection comes back. The program feeds it from
// the system's network information; tests call reportOnline themselves.
//
// The system's network information costs start-up time and a few MiB (its backend brings in
// GLib's I/O library), and it only matters once a request has gone unanswered: until then there
// is nothing to fetch again. So the program only allows it, and the first unanswered request
// starts it.
class NetworkWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Follows the system's reachability when a backend is available; otherwise stays silent.
    void followSystem();
    // From now on, the first request without an answer makes it follow the system.
    void followSystemWhenNeeded() { m_followWhenNeeded = true; }
    void requestWentUnanswered();
    // `online` false then true emits reconnected once.
    void reportOnline(bool online);

signals:
    void reconnected();

private:
    bool m_online = true;
    bool m_followWhenNeeded = false;
    bool m_following = false;
};

} // namespace veltan::session
