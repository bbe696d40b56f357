#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace veltan::shell {

// Lists of more entries than this are read on a worker thread: reading them at once would hold up
// the window for a frame or more, while a short one costs less than the hand-over.
constexpr qsizetype offThreadEntries = 1000;
// The same for answers read straight from their bytes.
constexpr qsizetype offThreadBytes = 256 * 1024;

// Runs `work` on the global thread pool and hands its result to `apply` on the thread of
// `context` (the window's, for the window's objects). When `context` is gone by then, `apply`
// never runs and the result is dropped: a screen closed or a session ended meanwhile learns
// nothing of it. `work` must touch nothing that `context`'s thread may change meanwhile.
//
//     runOffThread(this, [body] { return QJsonDocument::fromJson(body); },
//                  [this](QJsonDocument parsed) { show(parsed); });
template <typename Work, typename Apply>
void runOffThread(QObject* context, Work work, Apply apply) {
    using Result = std::invoke_result_t<Work>;
    auto* watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, apply = std::move(apply)]() mutable {
                         watcher->deleteLater();
                         apply(watcher->future().takeResult());
                     });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

// The same when `offThread`, else `work` runs at once and `apply` before this returns: small
// work costs less than the hand-over, and its result is there as soon as it is asked for.
template <typename Work, typename Apply>
void runOffThreadIf(bool offThread, QObject* context, Work work, Apply apply) {
    if (offThread) {
        runOffThread(context, std::move(work), std::move(apply));
    } else {
        apply(work());
    }
}

} // namespace veltan::shell
