#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace veltan::portal {

struct PortalContext;

// Builds the kept answers ahead of the requests: at start, and again once writes (through this
// instance or, on a shared database, through another) have settled, or the time has made one
// outdated.
// The first request after start or after a write then finds its answer ready instead of waiting
// the build of a 10,000-employee list. Requests still check the data version themselves, so a
// request never gets an answer older than the writes it could have seen.
class KeptAnswerWarmer {
public:
    KeptAnswerWarmer(PortalContext& context, std::chrono::milliseconds interval);
    ~KeptAnswerWarmer();

    KeptAnswerWarmer(const KeptAnswerWarmer&) = delete;
    KeptAnswerWarmer& operator=(const KeptAnswerWarmer&) = delete;

private:
    void run();

    PortalContext& context_;
    const std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace veltan::portal
