/*
 * Gives each request a ticket and queues it with a channel the job shares, so the job may outlive
 * this object.
 */
#include "ThreadedHighlighter.h"

ThreadedHighlighter::ThreadedHighlighter(HighlightThread& thread, QObject* parent)
    : CodeHighlighter(parent), thread_(thread), channel_(std::make_shared<HighlightChannel>(this)) {
}

ThreadedHighlighter::~ThreadedHighlighter() {
    channel_->close();
}

quint64 ThreadedHighlighter::request(const QString& code, const QString& language) {
    const quint64 ticket = ++lastTicket_;
    // Marked before posting, or the worker could find the ticket unwanted and skip it.
    channel_->expect(ticket);
    thread_.post(ticket, code, language, channel_);
    return ticket;
}

void ThreadedHighlighter::cancel(quint64 ticket) {
    channel_->cancel(ticket);
}
