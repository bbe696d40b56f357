#pragma once

#include <QNetworkReply>
#include <QString>

namespace veltan::session {

// The one place where a request that got no answer is put into words for the user: every
// transport failure becomes a short Russian sentence. The sentences never quote the address, so
// they are also safe in the diagnostic log.
namespace NetworkErrorText {

// The sentence for a failure of Qt's network access (never empty, NoError included).
QString of(QNetworkReply::NetworkError error);

// Failures found before anything is sent.
QString notWebAddress();
QString uploadUnreadable();
// The receiver of a streamed answer (a download into a file) could not keep it.
QString answerNotKept();

} // namespace NetworkErrorText

} // namespace veltan::session
