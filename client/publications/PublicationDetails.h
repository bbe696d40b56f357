/*
 * Turns a kind and an id into one publication record that QML properties can bind to. Changing
 * either input points the query at a new path; when the query reports data, the answer is parsed
 * into an optional entry and recordChanged is emitted. The text getters read that entry, so one
 * signal serves them all.
 */
#pragma once

#include "PublicationRecord.h"
#include "QueryOwner.h"
#include "ScreenQuery.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class QueryCache;
}

namespace veltan::publications {

// One publication fetched by id (GET /news/{id} or /knowledge/{id}) for the publication view, for
// screens that know only the id, such as search results.
//
//   PublicationDetails { id: details; news: true; publicationId: result.id }
class PublicationDetails : public QObject, public veltan::session::QueryOwner {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool news READ news WRITE setNews NOTIFY newsChanged)
    Q_PROPERTY(
        QString publicationId READ publicationId WRITE setPublicationId NOTIFY publicationIdChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(QString title READ title NOTIFY recordChanged)
    Q_PROPERTY(QString content READ content NOTIFY recordChanged)
    Q_PROPERTY(QString authorName READ authorName NOTIFY recordChanged)
    Q_PROPERTY(QString date READ date NOTIFY recordChanged)
    Q_PROPERTY(QString category READ category NOTIFY recordChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY recordChanged)

public:
    // In QML the frame's cache.
    explicit PublicationDetails(QObject* parent = nullptr);
    explicit PublicationDetails(veltan::session::QueryCache* queries, QObject* parent = nullptr);

    bool news() const { return m_kind == veltan::publications::PublicationKind::News; }
    void setNews(bool news);
    QString publicationId() const { return m_id; }
    // Setting the current id again does nothing. A changed id does not clear the record by itself:
    // the former one stays until the query reports a change of data.
    void setPublicationId(const QString& id);
    // The record's request, for tests and benches that watch it.
    veltan::session::ScreenQuery& query() { return m_query; }

    bool hasRecord() const { return m_entry.has_value(); }
    // Without a record this and the other text getters return an empty string, so only hasRecord
    // tells a missing record from one with empty fields.
    QString title() const { return m_entry ? m_entry->title : QString(); }
    QString content() const { return m_entry ? m_entry->content : QString(); }
    QString authorName() const { return m_entry ? m_entry->authorName : QString(); }
    QString date() const { return m_entry ? m_entry->date : QString(); }
    QString category() const { return m_entry ? m_entry->category : QString(); }
    QString preview() const { return m_entry ? m_entry->preview : QString(); }

signals:
    void newsChanged();
    void publicationIdChanged();
    void recordChanged();

private:
    void followInputs();
    // Also called directly by setNews, because the kind decides how the answer already held is
    // read.
    void takeAnswer();

    veltan::publications::PublicationKind m_kind = veltan::publications::PublicationKind::News;
    QString m_id;
    // The QueryOwner base is constructed before this member, so its constructor may bind the
    // reference it is given but must not use the query.
    veltan::session::ScreenQuery m_query;
    std::optional<veltan::publications::PublicationEntry> m_entry;
};

} // namespace veltan::publications
