#include "PublicationDetails.h"

#include "FollowQuery.h"

using veltan::publications::PublicationKind;

void PublicationDetails::setNews(bool news) {
    const PublicationKind kind = news ? PublicationKind::News : PublicationKind::Article;
    if (m_kind != kind) {
        m_kind = kind;
        emit pathChanged();
        takeAnswer();
    }
}

void PublicationDetails::setPublicationId(const QString& id) {
    if (m_id != id) {
        m_id = id;
        emit pathChanged();
    }
}

void PublicationDetails::setQuery(ScreenQuery* query) {
    if (followQuery(this, m_query, query, &PublicationDetails::takeAnswer)) {
        emit queryChanged();
    }
}

void PublicationDetails::takeAnswer() {
    // A query keeps its last answer while its path changes, and an answer from the portal may be
    // any JSON: only an object that reads as a publication is shown.
    m_entry = m_query && m_query->hasData()
                  ? veltan::publications::publicationEntry(m_query->answer(), m_kind)
                  : std::nullopt;
    emit recordChanged();
}
