/*
 * Turns portal summaries into an unseen count and desktop announcements. take() extracts the
 * publications, on a worker thread when there are many, and takePublications() compares them with
 * two separate marks per section. The mark in the settings says what the user has seen and drives
 * the count; the one in memory says what this session has already met and drives announcements.
 * Opening a section moves the first, and reset() clears the second.
 */
#include "PublicationWatch.h"

#include "ActivityFeed.h"
#include "DesktopSettings.h"
#include "OffThread.h"
#include "PortalDateTime.h"
#include "Scheduler.h"

#include <algorithm>

using namespace veltan::ui;
using namespace veltan::workspace;

namespace veltan::app {

using namespace veltan::shell;

namespace {

const QString news = QStringLiteral("news");
const QString knowledge = QStringLiteral("knowledge");

// May run on a worker thread, so it works only on its arguments and touches no member of the
// watch.
QList<PublicationWatch::Publication> publicationsOf(const QJsonValue& summary,
                                                    const QTimeZone& zone) {
    QList<PublicationWatch::Publication> found;
    for (const ActivityItem& item : buildActivityFeed(summary, zone)) {
        const bool isNews = item.kind == QLatin1String("addNews");
        if (!isNews && item.kind != QLatin1String("addKnowledge")) {
            continue;
        }
        const std::optional<QDateTime> at = parsePortalDateTime(item.createdAt, zone);
        if (!at || item.id.isEmpty()) {
            continue; // a publication without a date is never "new"
        }
        found.append({isNews ? news : knowledge, item.id, item.title, item.sentence, *at});
    }
    return found;
}

// Gives an invalid time when the section has no publications, which callers must check before
// comparing.
QDateTime newestOf(const QList<PublicationWatch::Publication>& list, const QString& section) {
    QDateTime newest;
    for (const auto& publication : list) {
        if (publication.section == section &&
            (!newest.isValid() || publication.createdAt > newest)) {
            newest = publication.createdAt;
        }
    }
    return newest;
}

} // namespace

PublicationWatch::PublicationWatch(DesktopSettings* settings, Scheduler* scheduler,
                                   QTimeZone localZone, QObject* parent)
    : QObject(parent), m_settings(settings), m_scheduler(scheduler), m_zone(std::move(localZone)) {}

QString PublicationWatch::keyOf(const QString& section, const QString& id) {
    return section + u':' + id;
}

// Time comes from the scheduler, so the marks follow its clock. UTC is fine here because QDateTime
// compares moments, whatever their zones.
QDateTime PublicationWatch::now() const {
    return QDateTime::fromMSecsSinceEpoch(m_scheduler->nowMs(), QTimeZone::utc());
}

void PublicationWatch::take(const QJsonValue& summary) {
    if (summary.isUndefined() || summary.isNull()) {
        return; // no answer yet, or the session's answers were dropped
    }
    // Each summary takes a number. If summary 1 is still being read when summary 2 arrives, its
    // result finds 1 against 2 and is dropped, so old data cannot replace new.
    const quint64 generation = ++m_generation;
    runOffThreadIf(
        activityEntryCount(summary) > offThreadEntries, this,
        [summary, zone = m_zone] { return publicationsOf(summary, zone); },
        [this, generation](QList<Publication> found) {
            if (generation == m_generation) {
                takePublications(std::move(found));
            }
        });
}

// The order matters: fresh publications are picked against the old marks before those advance,
// otherwise none would ever be newer.
void PublicationWatch::takePublications(QList<Publication> found) {
    m_last = std::move(found);
    for (const QString& section : {news, knowledge}) {
        // Never opened: what is there now is not news to the user.
        if (!m_settings->seenAt(section).isValid()) {
            const QDateTime newest = newestOf(m_last, section);
            // The later of the two covers a portal clock that runs ahead: with a publication at
            // 12:05 and the local time 12:00, the mark becomes 12:05, so it is not counted as
            // unseen.
            m_settings->setSeenAt(section, newest.isValid() ? std::max(newest, now()) : now());
        }
    }

    QList<Publication> fresh;
    if (m_baselined) {
        for (const Publication& publication : m_last) {
            // A section that was empty until now has no mark, so its first publication counts as
            // fresh.
            const QDateTime known = m_newest.value(publication.section);
            if (!known.isValid() || publication.createdAt > known) {
                fresh.append(publication);
            }
        }
    }
    // Set even when the first answer held no publications, so whatever comes next can be
    // announced.
    m_baselined = true;
    // Marks only move forward. If the newest item, from 10:00, is deleted, the mark stays at 10:00
    // and older ones are not announced again.
    for (const QString& section : {news, knowledge}) {
        const QDateTime newest = newestOf(m_last, section);
        if (newest.isValid() &&
            (!m_newest.value(section).isValid() || newest > m_newest[section])) {
            m_newest[section] = newest;
        }
    }
    recount();

    // What is held back here is not announced later, since the marks have already advanced; it
    // still shows in the count.
    if (fresh.isEmpty() || m_windowActive || !m_settings->notifyPublications()) {
        return;
    }
    // Oldest first; items with equal times keep the feed's order.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Publication& a, const Publication& b) {
        return a.createdAt < b.createdAt;
    });
    // Three fresh items give three notifications, four give one. Its empty id opens a list:
    // articles if all four are articles, otherwise news.
    if (fresh.size() > separateAnnouncements) {
        const bool allArticles = std::all_of(fresh.cbegin(), fresh.cend(),
                                             [](const auto& p) { return p.section == knowledge; });
        emit announce(manyTitle, QStringLiteral("Добавлено публикаций: %1").arg(fresh.size()),
                      keyOf(allArticles ? knowledge : news, {}));
        return;
    }
    for (const Publication& publication : fresh) {
        emit announce(publication.title, publication.sentence,
                      keyOf(publication.section, publication.id));
    }
}

// The mark ends at or after the newest known item, so this section's part of the count falls to
// zero.
void PublicationWatch::sectionShown(const QString& section) {
    if (section != news && section != knowledge) {
        return;
    }
    const QDateTime newest = newestOf(m_last, section);
    m_settings->setSeenAt(section, newest.isValid() ? std::max(newest, now()) : now());
    recount();
}

// The new number discards a summary still on the worker. The marks in the settings stay, so the
// next session counts from them.
void PublicationWatch::reset() {
    ++m_generation;
    m_last.clear();
    m_newest.clear();
    m_baselined = false;
    recount();
}

// Strictly later counts: with the mark at 12:00, items from 11:50, 12:00 and 12:10 give 1. Only
// items in the latest summary are counted, and the signal is sent only when the total changes.
void PublicationWatch::recount() {
    int unseen = 0;
    for (const QString& section : {news, knowledge}) {
        const QDateTime seen = m_settings->seenAt(section);
        unseen += int(std::count_if(m_last.cbegin(), m_last.cend(), [&](const Publication& p) {
            return p.section == section && seen.isValid() && p.createdAt > seen;
        }));
    }
    if (unseen != m_unseen) {
        m_unseen = unseen;
        emit unseenCountChanged(unseen);
    }
}

} // namespace veltan::app
