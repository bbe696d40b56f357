#pragma once

#include "PublicationRecord.h"

#include <QList>
#include <QString>
#include <QTimeZone>

namespace veltan::publications {

// Unicode's simple per-letter lower case: Ё becomes ё, and no letter turns into two.
QString simpleLowerCase(const QString& text);

// The screens' one rule for what a list shows and in which order: the category filter
// (`category` contained in the entry's category; "all" keeps every entry), the search (the
// untrimmed text lower-cased, found in the title, the excerpt or a tag; a text of spaces only
// finds everything), then pinned entries first and each group newest first by moment, equal or
// unreadable dates keeping list order (unreadable ones last). Everything a keystroke needs is
// prepared once per list, so filtering 10,000 entries stays cheap.
class PublicationOrdering {
public:
    explicit PublicationOrdering(QTimeZone zone = QTimeZone::systemTimeZone()) : m_zone(zone) {}

    void setEntries(const QList<PublicationEntry>& entries);
    // Positions in the list given to setEntries, in display order.
    QList<qsizetype> ordered(const QString& category, const QString& search) const;

private:
    struct Prepared {
        QString title;
        QString text;
        QStringList tags;
        QString category;
        bool pinned = false;
        bool dated = false;
        qint64 moment = 0;
    };

    QTimeZone m_zone;
    QList<Prepared> m_prepared;
    // Positions sorted once (pinned, then newest); filtering keeps this order.
    QList<qsizetype> m_sorted;
};

} // namespace veltan::publications
