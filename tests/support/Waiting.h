#pragma once

#include "ApiTypes.h"

#include <QTest>
#include <QThreadPool>
#include <optional>

// Runs the event loop until `done` holds. The 10 s bound only ends a broken test; it never
// measures speed.
template <typename Condition> bool waitUntil(Condition done) {
    return QTest::qWaitFor(std::move(done), 10000);
}

// Lets the work handed to worker threads finish and its results reach this thread, also when one
// result hands on more work (an answer read on a worker, then its rows).
inline void settleWorkers() {
    for (int round = 0; round < 3; ++round) {
        QThreadPool::globalInstance()->waitForDone();
        QTest::qWait(10);
    }
}

// Starts a request with a callback and runs the event loop until it answers.
inline veltan::session::ApiResult
awaitResult(const std::function<void(veltan::session::ApiCallback)>& start) {
    std::optional<veltan::session::ApiResult> result;
    start([&result](const veltan::session::ApiResult& answer) { result = answer; });
    waitUntil([&result] { return result.has_value(); });
    return result.value_or(veltan::session::ApiResult{});
}
