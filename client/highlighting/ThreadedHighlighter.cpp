/*
 * Numbers requests, registers each ticket with a shared channel and posts the job to the thread
 * together with that channel.
 */
#include "ThreadedHighlighter.h"

namespace veltan::highlighting {

ThreadedHighlighter::ThreadedHighlighter(HighlightThread& thread, QObject* parent)
    : CodeHighlighter(parent), m_thread(thread),
      m_channel(std::make_shared<HighlightChannel>(this)) {}

ThreadedHighlighter::~ThreadedHighlighter() {
    m_channel->close();
}

quint64 ThreadedHighlighter::request(const QString& code, const QString& language) {
    const quint64 ticket = ++m_lastTicket;
    // Registered before the post, so the ticket is known however soon the worker answers.
    m_channel->expect(ticket);
    m_thread.post(ticket, code, language, m_channel);
    return ticket;
}

void ThreadedHighlighter::cancel(quint64 ticket) {
    m_channel->cancel(ticket);
}

} // namespace veltan::highlighting
