#pragma once

#include "ActivityFeedModel.h"
#include "DateFormats.h"
#include "OffThread.h"
#include "ScreenQuery.h"

#include <QJsonValue>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::workspace {

// What the home dashboard shows from the portal summary (GET /main): the three totals and the
// feed of recent additions, requested while it exists. Without an answer, or after a failed
// request, the totals are 0 and the feed is empty.
//
//   HomeSummary { id: summary }
class HomeSummary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString employees READ employees NOTIFY answerChanged)
    Q_PROPERTY(QString departments READ departments NOTIFY answerChanged)
    Q_PROPERTY(QString news READ news NOTIFY answerChanged)
    // Roles: key (unique in the feed), kind, title, sentence, date (numeric date format), icon,
    // squareColor, iconColor. A new answer refreshes it in place.
    Q_PROPERTY(ActivityFeedModel* feed READ feed CONSTANT)
    Q_PROPERTY(QString feedHeading READ feedHeading NOTIFY answerChanged)

public:
    // The portal's summary: the home screen shows it, the desktop integration watches it.
    static inline const QString path = QStringLiteral("/main");

    // In QML the frame's cache and the computer's time zone.
    explicit HomeSummary(QObject* parent = nullptr);
    HomeSummary(veltan::session::QueryCache* queries, QTimeZone localZone,
                QObject* parent = nullptr);

    // The summary's request, for tests and benches that watch it.
    veltan::session::ScreenQuery& query() { return m_query; }
    // A summary given directly (pictures, tests), as if the query brought it; its feed is built
    // at once.
    Q_INVOKABLE void showAnswer(const QVariant& answer);
    // A query's answer with more than offThreadEntries recent additions builds its feed
    // on a worker thread, so the window keeps answering; the summary changes when it is done.
    // For tests: 0 builds every query's feed on the worker.
    void setOffThreadEntries(qsizetype entries) { m_offThreadEntries = entries; }

    QString employees() const;
    QString departments() const;
    QString news() const;
    ActivityFeedModel* feed() { return &m_feed; }
    QString feedHeading() const;

signals:
    void answerChanged();

private:
    QString count(QStringView field) const;
    void takeAnswer();
    void show(const QJsonValue& answer, ActivityFeedModel::Change feed);

    veltan::ui::DateFormats m_dates;
    veltan::session::ScreenQuery m_query;
    QJsonValue m_answer;
    ActivityFeedModel m_feed{m_dates, this};
    // Bumps with every answer shown or being read: a feed built from an older one never lands.
    quint64 m_generation = 0;
    qsizetype m_offThreadEntries = veltan::shell::offThreadEntries;
};

} // namespace veltan::workspace
