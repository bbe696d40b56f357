#include "HomeSummary.h"

#include "PortalValues.h"

#include <QJSValue>
#include <QJsonObject>

HomeSummary::HomeSummary(QObject* parent) : HomeSummary(QTimeZone::systemTimeZone(), parent) {}

HomeSummary::HomeSummary(QTimeZone localZone, QObject* parent)
    : QObject(parent), m_dates(std::move(localZone)) {}

void HomeSummary::setQuery(ScreenQuery* query) {
    if (m_query == query) {
        return;
    }
    if (m_query) {
        disconnect(m_query, nullptr, this, nullptr);
    }
    m_query = query;
    if (m_query) {
        connect(m_query, &ScreenQuery::dataChanged, this, [this] { setAnswer(m_query->answer()); });
    }
    setAnswer(m_query ? m_query->answer() : QJsonValue());
    emit queryChanged();
}

void HomeSummary::setAnswer(const QJsonValue& answer) {
    m_answer = answer;
    m_feed.fill(buildActivityFeed(answer, m_dates.localZone()));
    emit answerChanged();
}

void HomeSummary::setAnswerVariant(const QVariant& answer) {
    const QVariant plain = answer.metaType() == QMetaType::fromType<QJSValue>()
                               ? answer.value<QJSValue>().toVariant()
                               : answer;
    setAnswer(QJsonValue::fromVariant(plain));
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

QString HomeSummary::feedHeading() const {
    return activityHeading(m_feed.count());
}

QString HomeSummary::count(QStringView field) const {
    return portalCountText(m_answer.toObject().value(u"counts").toObject().value(field));
}
