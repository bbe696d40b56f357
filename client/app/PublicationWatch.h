#pragma once

#include <QDateTime>
#include <QHash>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QTimeZone>

namespace veltan::shell {
class DesktopSettings;
class Scheduler;
} // namespace veltan::shell

namespace veltan::app {

// Reads each portal summary (the home dashboard's GET /main answer) for news and articles:
// - counts those that appeared since the user last opened "news" or "knowledge" (the tray's
//   badge; the moments are kept in the settings, so the count survives a restart);
// - announces the ones that are newer than anything it saw before, while the window is not
//   active and the user has not turned announcements off. The first answer after a sign-in only
//   sets what counts as seen: nothing already there is announced.
class PublicationWatch : public QObject {
    Q_OBJECT

public:
    // At most this many are announced one by one; more at once become one announcement.
    static constexpr int separateAnnouncements = 3;
    static inline const QString manyTitle = QStringLiteral("Новые публикации");

    struct Publication {
        QString section; // "news" or "knowledge"
        QString id;
        QString title;    // the home feed's item title
        QString sentence; // the home feed's sentence
        QDateTime createdAt;
    };

    PublicationWatch(veltan::shell::DesktopSettings* settings, veltan::shell::Scheduler* scheduler,
                     QTimeZone localZone, QObject* parent = nullptr);

    // A summary with many recent additions is read on a worker thread; what it tells is told
    // when that is done (unless another summary or a reset came meanwhile).
    void take(const QJsonValue& summary);
    // The user opened a section; "news" and "knowledge" clear their part of the count.
    void sectionShown(const QString& section);
    void setWindowActive(bool active) { m_windowActive = active; }
    // Another session: its first answer sets what counts as seen again.
    void reset();

    int unseenCount() const { return m_unseen; }

    // "news:42" for one publication, "news:" for the list.
    static QString keyOf(const QString& section, const QString& id);

signals:
    void unseenCountChanged(int count);
    // summary and body of one desktop notification, and what a click on it opens.
    void announce(const QString& summary, const QString& body, const QString& key);

private:
    void takePublications(QList<Publication> found);
    void recount();
    QDateTime now() const;

    veltan::shell::DesktopSettings* m_settings;
    veltan::shell::Scheduler* m_scheduler;
    QTimeZone m_zone;
    QList<Publication> m_last;
    // Per section: the newest publication seen in this session's answers.
    QHash<QString, QDateTime> m_newest;
    bool m_baselined = false;
    bool m_windowActive = true;
    int m_unseen = 0;
    // Bumps with every summary and reset: what is read from an older summary is dropped.
    quint64 m_generation = 0;
};

} // namespace veltan::app
