#pragma once

#include <QObject>

// Tells the screen-data cache when the network connection comes back. The program feeds it from
// the system's network information; tests call reportOnline themselves.
class NetworkWatch : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Follows the system's reachability when a backend is available; otherwise stays silent.
    void followSystem();
    // `online` false then true emits reconnected once.
    void reportOnline(bool online);

signals:
    void reconnected();

private:
    bool m_online = true;
};
