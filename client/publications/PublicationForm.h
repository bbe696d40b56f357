#pragma once

#include "ChoiceModel.h"
#include "PublicationSave.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace veltan::session {
class ApiClientCache;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::publications {

// The editor form of a news item or an article: the author's values and their checks, and the one
// create or update request of a press of the save button. A save that succeeds hands the saved
// publication to saved() and then emits closed(), once.
//
//   PublicationForm { news: true; initial: feed.selected; viewerRole: Session.role; … }
class PublicationForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool news READ news WRITE setNews NOTIFY initialChanged)
    // The entry being edited; an empty one (no id) for a new publication.
    Q_PROPERTY(veltan::publications::PublicationEntry initial READ initial WRITE setInitial NOTIFY
                   initialChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY initialChanged)
    Q_PROPERTY(QString viewerRole READ viewerRole WRITE setViewerRole NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerName READ viewerName WRITE setViewerName NOTIFY viewerChanged)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
    Q_PROPERTY(bool titleError READ titleError NOTIFY titleChanged)
    Q_PROPERTY(QString content READ content WRITE setContent NOTIFY contentChanged)
    Q_PROPERTY(bool contentError READ contentError NOTIFY contentChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY categoryChanged)
    Q_PROPERTY(veltan::ui::ChoiceModel* categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(bool pinned READ pinned WRITE setPinned NOTIFY pinnedChanged)
    Q_PROPERTY(QStringList tags READ tags NOTIFY tagsChanged)
    Q_PROPERTY(QString tagInput READ tagInput WRITE setTagInput NOTIFY tagsChanged)
    Q_PROPERTY(bool canAddTag READ canAddTag NOTIFY tagsChanged)
    // A local image chosen in this form ("" for none), and the portal address of the entry's
    // preview while no file replaces it and it was not removed.
    Q_PROPERTY(QString previewFile READ previewFile NOTIFY previewChanged)
    Q_PROPERTY(QString previewAddress READ previewAddress NOTIFY previewChanged)
    Q_PROPERTY(QString authorText READ authorText NOTIFY viewerChanged)
    // The entry's date, or now for a new publication, as the portal writes dates.
    Q_PROPERTY(QString date READ date NOTIFY initialChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // The values differ from those the form opened with: leaving asks first.
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)

public:
    struct Frame {
        veltan::session::ApiClientCache* clients = nullptr;
        veltan::ui::Notifications* notifications = nullptr;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
    };

    // In QML the frame's objects.
    explicit PublicationForm(QObject* parent = nullptr);
    explicit PublicationForm(Frame frame, QObject* parent = nullptr);

    bool news() const { return m_kind == veltan::publications::PublicationKind::News; }
    void setNews(bool news);
    veltan::publications::PublicationEntry initial() const { return m_initial; }
    void setInitial(const veltan::publications::PublicationEntry& entry);
    bool editing() const;
    QString viewerRole() const { return m_viewerRole; }
    void setViewerRole(const QString& role);
    QString viewerName() const { return m_viewerName; }
    void setViewerName(const QString& name);

    QString title() const { return m_title; }
    void setTitle(const QString& title);
    bool titleError() const { return m_titleError; }
    QString content() const { return m_content; }
    void setContent(const QString& content);
    bool contentError() const { return m_contentError; }
    QString category() const { return m_category; }
    void setCategory(const QString& code);
    QString categoryLabel() const;
    veltan::ui::ChoiceModel* categoryOptions() { return &m_categoryOptions; }
    bool pinned() const { return m_pinned; }
    void setPinned(bool pinned);
    QStringList tags() const { return m_tags; }
    QString tagInput() const { return m_tagInput; }
    void setTagInput(const QString& typed);
    bool canAddTag() const;
    QString previewFile() const { return m_previewFile; }
    QString previewAddress() const { return m_previewRemoved ? QString() : m_previewAddress; }
    QString authorText() const;
    QString date() const { return m_date; }
    bool canSave() const;
    bool busy() const { return m_busy; }
    bool modified() const { return m_modified; }

    Q_INVOKABLE void addTag();
    Q_INVOKABLE void removeTag(int position);
    // A file from the system's chooser (a local file URL or path).
    Q_INVOKABLE void choosePreview(const QUrl& file);
    Q_INVOKABLE void removePreview();
    Q_INVOKABLE void save();

    // The request a press of the save button would send now.
    veltan::publications::PublicationDraft draft() const;

signals:
    void initialChanged();
    void viewerChanged();
    void titleChanged();
    void contentChanged();
    void categoryChanged();
    void pinnedChanged();
    void tagsChanged();
    void previewChanged();
    void canSaveChanged();
    void busyChanged();
    void modifiedChanged();
    void saved(const veltan::publications::PublicationEntry& publication);
    void closed();

private:
    // What the author sees when the form opens; its content as stored and as the editor writes
    // it back untouched.
    struct Start {
        QString title;
        QString content;
        QString writtenContent;
        QString category = QStringLiteral("all");
        bool pinned = false;
        QStringList tags;
    };

    void refreshModified();
    void setBusy(bool busy);
    QString successText(bool create) const;
    QString failureText(bool create) const;

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    std::function<QDateTime()> m_now;
    veltan::publications::PublicationKind m_kind = veltan::publications::PublicationKind::News;
    veltan::publications::PublicationEntry m_initial;
    QString m_viewerRole;
    QString m_viewerName;
    QString m_title;
    bool m_titleError = false;
    QString m_content;
    bool m_contentError = false;
    QString m_category = QStringLiteral("all");
    veltan::ui::ChoiceModel m_categoryOptions{this};
    bool m_pinned = false;
    QStringList m_tags;
    QString m_tagInput;
    QString m_previewFile;
    QString m_previewAddress;
    bool m_previewRemoved = false;
    QString m_date;
    bool m_busy = false;
    bool m_done = false;
    Start m_start;
    bool m_modified = false;
};

} // namespace veltan::publications
