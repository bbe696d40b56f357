#include "app/kept_answer_warmer.h"

#include "api/portal_context.h"

#include <optional>

namespace veltan::portal {

KeptAnswerWarmer::KeptAnswerWarmer(PortalContext& context, std::chrono::milliseconds interval)
    : context_(context), interval_(interval), thread_([this] { run(); }) {}

KeptAnswerWarmer::~KeptAnswerWarmer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void KeptAnswerWarmer::run() {
    std::optional<DataVersion> previous;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        try {
            // While writes go on (an import, a reorganisation) each would outdate the build
            // before it is done: build once they have settled for one interval. Requests that
            // come meanwhile build what they need themselves.
            const DataVersion all = context_.storage.changes.version();
            const DataVersion now = versionOfAreas(keptAnswerAreas(), all);
            if (!previous || *previous == now) {
                context_.buildOutdatedAnswers(all);
            }
            previous = now;
        } catch (const std::exception&) {
            // A database that cannot be read now is reported by the request that needs it.
        }
        lock.lock();
        wake_.wait_for(lock, interval_, [this] { return stopping_; });
    }
}

} // namespace veltan::portal
