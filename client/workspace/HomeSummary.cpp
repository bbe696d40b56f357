/*
 * Carries the portal summary from the query to the dashboard's properties. Each answer takes a new
 * generation number, is turned into a change of the feed, at once or on a worker thread, and ends
 * in show(), which updates totals and rows together. An answer given directly follows the same
 * path without the query or the worker.
 */
#include "HomeSummary.h"
#include "JsonOf.h"

#include "OffThread.h"
#include "PortalJson.h"
#include "QueryCache.h"

#include <QJsonObject>

using namespace veltan::session;

namespace veltan::workspace {

using namespace veltan::shell;

HomeSummary::HomeSummary(QObject* parent)
    : HomeSummary(QmlInstance<QueryCache>::get(), QTimeZone::systemTimeZone(), parent) {}

HomeSummary::HomeSummary(QueryCache* queries, QTimeZone localZone, QObject* parent)
    : QObject(parent), m_dates(std::move(localZone)), m_query(queries) {
    // Connected before the path is set, so an answer announced during setPath would still arrive.
    connect(&m_query, &ScreenQuery::dataChanged, this, &HomeSummary::takeAnswer);
    m_query.setPath(path);
}

void HomeSummary::showAnswer(const QVariant& answer) {
    const QJsonValue value = jsonOf(answer);
    // Also makes any feed still being built for an earlier answer out of date.
    ++m_generation;
    show(value, ActivityFeedModel::changeOf(
                    m_feed.items(), buildActivityFeed(value, m_dates.localZone()), activityKey));
}

void HomeSummary::takeAnswer() {
    const QJsonValue answer = m_query.answer();
    const quint64 generation = ++m_generation;
    // The worker gets its own copies of the answer, zone and shown rows and never touches this
    // object. If generation 5 is still building when generation 6 starts, the result of 5 fails
    // the comparison and is dropped, so the change applied always fits the rows it was computed
    // from.
    runOffThreadIf(
        activityEntryCount(answer) > m_offThreadEntries, this,
        // The rows and what they change of the shown ones: only applying it is left to the window.
        [answer, zone = m_dates.localZone(), shown = m_feed.items()] {
            return ActivityFeedModel::changeOf(shown, buildActivityFeed(answer, zone), activityKey);
        },
        [this, answer, generation](ActivityFeedModel::Change feed) {
            if (generation == m_generation) {
                show(answer, std::move(feed));
            }
        });
}

// The signal comes last because the totals read m_answer and the heading reads the feed, and both
// share this one notification.
void HomeSummary::show(const QJsonValue& answer, ActivityFeedModel::Change feed) {
    m_answer = answer;
    m_feed.apply(std::move(feed));
    emit answerChanged();
}

QString HomeSummary::employees() const {
    return count(u"employees");
}

QString HomeSummary::departments() const {
    return count(u"departments");
}

QString HomeSummary::news() const {
    return count(u"news");
}

// Counts the feed's rows, not the portal's totals: 250 employees with 12 recent additions give a
// heading with 12.
QString HomeSummary::feedHeading() const {
    return activityHeading(m_feed.count());
}

// A missing level becomes an empty object, so the lookup ends in an undefined value, which is
// shown as "0".
QString HomeSummary::count(QStringView field) const {
    return portalCountText(m_answer.toObject().value(u"counts").toObject().value(field));
}

} // namespace veltan::workspace
