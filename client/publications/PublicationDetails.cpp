#include "PublicationDetails.h"

#include "QueryCache.h"

namespace veltan::publications {

using namespace veltan::session;

using namespace veltan::shell;

using veltan::publications::PublicationKind;

PublicationDetails::PublicationDetails(QObject* parent)
    : PublicationDetails(QmlInstance<QueryCache>::get(), parent) {}

PublicationDetails::PublicationDetails(QueryCache* queries, QObject* parent)
    : QObject(parent), QueryOwner(m_query), m_query(queries) {
    connect(&m_query, &ScreenQuery::dataChanged, this, &PublicationDetails::takeAnswer);
}

void PublicationDetails::setNews(bool news) {
    const PublicationKind kind = news ? PublicationKind::News : PublicationKind::Article;
    if (m_kind != kind) {
        m_kind = kind;
        followInputs();
        emit newsChanged();
        takeAnswer();
    }
}

void PublicationDetails::setPublicationId(const QString& id) {
    if (m_id != id) {
        m_id = id;
        followInputs();
        emit publicationIdChanged();
    }
}

void PublicationDetails::followInputs() {
    m_query.setPath(veltan::publications::publicationPath(m_kind, m_id));
}

void PublicationDetails::takeAnswer() {
    // A query keeps its last answer while its path changes, and an answer from the portal may be
    // any JSON: only an object that reads as a publication is shown.
    m_entry = m_query.hasData() ? veltan::publications::publicationEntry(m_query.answer(), m_kind)
                                : std::nullopt;
    emit recordChanged();
}

} // namespace veltan::publications
