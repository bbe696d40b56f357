/*
 * Turns the system's reachability reports into one signal for each return of the connection. An
 * unanswered request starts the following, if it was allowed beforehand, and reportOnline then
 * compares each report with the last state.
 */
#include "NetworkWatch.h"

#include "AccessLog.h"

#include <QNetworkInformation>
#include <utility>

namespace veltan::session {

void NetworkWatch::requestWentUnanswered() {
    if (m_followWhenNeeded && !m_following) {
        followSystem();
    }
}

void NetworkWatch::followSystem() {
    // Set before the backend is tried, so a failed load is not repeated and the change signal is
    // connected only once.
    if (std::exchange(m_following, true)) {
        return;
    }
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(accessLog) << "no network information backend; screens refresh only when shown";
        return;
    }
    auto* information = QNetworkInformation::instance();
    // Any connection counts, a portal on the local network included; "unknown" is not "gone".
    const auto isOnline = [](QNetworkInformation::Reachability reachability) {
        return reachability != QNetworkInformation::Reachability::Disconnected;
    };
    // If the system is already offline here, the next online report counts as a return.
    m_online = isOnline(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this, isOnline](QNetworkInformation::Reachability reachability) {
                reportOnline(isOnline(reachability));
            });
}

void NetworkWatch::reportOnline(bool online) {
    const bool cameBack = online && !m_online;
    m_online = online;
    if (cameBack) {
        emit reconnected();
    }
}

} // namespace veltan::session
