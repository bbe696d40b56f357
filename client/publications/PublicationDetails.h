/*
 * Holds a single publication as an optional entry and hands its fields to QML, while the request
 * itself is made by a separate ScreenQuery. The kind and the id give the path; the query bound to
 * that path brings an answer, and takeAnswer() turns it into the entry that the record getters
 * read. Without a usable answer the entry is empty and each of those getters returns an empty
 * string.
 */
#pragma once

#include "PublicationRecord.h"
#include "ScreenQuery.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// One publication fetched by id (GET /news/{id} or /knowledge/{id}) for the publication view, for
// screens that know only the id, such as search results.
//
//   ScreenQuery { id: one; path: details.path }
//   PublicationDetails { id: details; news: true; publicationId: result.id; query: one }
class PublicationDetails : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool news READ news WRITE setNews NOTIFY pathChanged)
    Q_PROPERTY(QString publicationId READ publicationId WRITE setPublicationId NOTIFY pathChanged)
    Q_PROPERTY(QString path READ path NOTIFY pathChanged)
    Q_PROPERTY(ScreenQuery* query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QString content READ content NOTIFY recordChanged)
    Q_PROPERTY(QString authorName READ authorName NOTIFY recordChanged)
    Q_PROPERTY(QString date READ date NOTIFY recordChanged)
    Q_PROPERTY(QString category READ category NOTIFY recordChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY recordChanged)

public:
    using QObject::QObject;

    bool news() const { return m_kind == veltan::publications::PublicationKind::News; }
    // Reads the present answer again as the new kind, besides announcing the new path.
    void setNews(bool news);
    QString publicationId() const { return m_id; }
    // Announces only the path: the record shown stays until the query reports its next answer.
    void setPublicationId(const QString& id);
    QString path() const { return veltan::publications::publicationPath(m_kind, m_id); }

    ScreenQuery* query() const { return m_query; }
    void setQuery(ScreenQuery* query);

    bool hasRecord() const { return m_entry.has_value(); }
    QString title() const { return m_entry ? m_entry->title : QString(); }
    QString content() const { return m_entry ? m_entry->content : QString(); }
    QString authorName() const { return m_entry ? m_entry->authorName : QString(); }
    QString date() const { return m_entry ? m_entry->date : QString(); }
    QString category() const { return m_entry ? m_entry->category : QString(); }
    QString preview() const { return m_entry ? m_entry->preview : QString(); }

signals:
    void pathChanged();
    void queryChanged();
    void recordChanged();

private:
    // Replaces the entry as a whole, so no field of an earlier publication survives an unreadable
    // answer.
    void takeAnswer();

    veltan::publications::PublicationKind m_kind = veltan::publications::PublicationKind::News;
    QString m_id;
    // Not owned; once the query is destroyed this reads as null.
    QPointer<ScreenQuery> m_query;
    std::optional<veltan::publications::PublicationEntry> m_entry;
};
