#pragma once

#include <QtGlobal>
#include <functional>

namespace veltan::session {

// Lets whoever sends a long transfer (an upload, a download) follow its bytes and stop it. One
// control belongs to one request and follows it through a resend after a token refresh.
//
//   auto transfer = std::make_shared<TransferControl>();
//   transfer->progress = [](qint64 done, qint64 total) { … };
//   request.transfer = transfer;            … later: transfer->cancel();
class TransferControl {
public:
    // Bytes moved so far and in all (total -1 while unknown): sent for a request with a body,
    // received for one without.
    std::function<void(qint64 done, qint64 total)> progress;

    // Stops the request: one in flight ends at once without an answer (its callback may run
    // before this returns), one not sent yet is never sent.
    void cancel() {
        if (m_cancelled) {
            return;
        }
        m_cancelled = true;
        if (auto abort = std::exchange(m_abort, {})) {
            abort();
        }
    }
    bool cancelled() const { return m_cancelled; }

    // For the transport: how to stop what is in flight now.
    void setAbort(std::function<void()> abort) { m_abort = std::move(abort); }

private:
    std::function<void()> m_abort;
    bool m_cancelled = false;
};

} // namespace veltan::session
