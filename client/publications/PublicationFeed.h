#pragma once

#include "ChoiceModel.h"
#include "PendingDeletion.h"
#include "PublicationCardsModel.h"
#include "PublicationOrdering.h"
#include "PublicationRecord.h"
#include "QueryOwner.h"
#include "ScreenQuery.h"

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class ApiClientCache;
class QueryCache;
} // namespace veltan::session
namespace veltan::ui {
class Notifications;
}

namespace veltan::publications {

// The news feed or the knowledge base: its own working copy of GET /news or /knowledge, ordered
// and filtered into the cards, and the flows that change only that copy afterwards (nothing is
// requested again after a save or a deletion). It shows one of four things, in this precedence:
// the form for a new publication, the form for the selected one (both only for ADMIN and
// MANAGER), the publication view, the list (with the delete dialog over it). The list is
// requested once the kind is given.
//
//   PublicationFeed { id: feed; news: true; viewerRole: Session.role; … }
class PublicationFeed : public QObject, public veltan::session::QueryOwner {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool news READ news WRITE setNews NOTIFY newsChanged)
    Q_PROPERTY(QString viewerRole READ viewerRole WRITE setViewerRole NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerId READ viewerId WRITE setViewerId NOTIFY viewerChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    // The workspace's active sub-section of the kind; "all" shows everything.
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY categoryChanged)
    // The kind's categories, "all" first.
    Q_PROPERTY(veltan::ui::ChoiceModel* categoryOptions READ categoryOptions CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // An answer has arrived (or the request failed): the list area shows cards or the empty state.
    Q_PROPERTY(bool answered READ answered NOTIFY listChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY listChanged)
    // News only: the first ordered entry as a card's roles; {} when there is none.
    Q_PROPERTY(QVariantMap featured READ featured NOTIFY listChanged)
    // The grid: news without the featured entry; articles all of them.
    Q_PROPERTY(PublicationCardsModel* cards READ cards CONSTANT)
    // "list", "view", "create" or "edit".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    // The selected entry for the view and the edit form; an empty one (no id) when there is none.
    Q_PROPERTY(veltan::publications::PublicationEntry selected READ selected NOTIFY viewChanged)
    // What the form started from, taken when it opened (an empty entry for a new publication). A
    // list answer that arrives while the form is open never changes it: what the author typed is
    // theirs.
    Q_PROPERTY(veltan::publications::PublicationEntry formEntry READ formEntry NOTIFY formOpened)
    Q_PROPERTY(bool deleteAsked READ deleteAsked NOTIFY deletionChanged)
    // An article's deletion runs: its dialog waits for the answer (a news item's goes at once).
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletionChanged)

public:
    static inline const QString deleteFailedText = QStringLiteral("Ошибка при удалении");
    static inline const QString newsDeletedText = QStringLiteral("Новость удалена");
    static inline const QString articleDeletedText = QStringLiteral("Статья удалена");

    struct Frame {
        veltan::session::QueryCache* queries = nullptr;
        veltan::session::ApiClientCache* clients = nullptr;
        veltan::ui::Notifications* notifications = nullptr;
        QTimeZone zone = QTimeZone::systemTimeZone();
    };

    // In QML the frame's objects.
    explicit PublicationFeed(QObject* parent = nullptr);
    explicit PublicationFeed(const Frame& frame, QObject* parent = nullptr);

    bool news() const { return m_kind == veltan::publications::PublicationKind::News; }
    void setNews(bool news);
    // An answer of the list request given directly (pictures, tests), as if the query brought it.
    Q_INVOKABLE void showAnswer(const QVariant& answer);
    const QList<veltan::publications::PublicationEntry>& entries() const { return m_entries; }

    QString viewerRole() const { return veltan::session::roleCode(m_viewer.role); }
    void setViewerRole(const QString& role);
    QString viewerId() const { return m_viewer.id; }
    void setViewerId(const QString& id);
    bool canCreate() const { return mayWritePublications(m_viewer); }

    QString category() const { return m_category; }
    void setCategory(const QString& code);
    QString categoryLabel() const;
    veltan::ui::ChoiceModel* categoryOptions() { return &m_categoryOptions; }
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);

    bool answered() const { return m_answered; }
    bool empty() const { return m_ordered.isEmpty(); }
    QVariantMap featured() const;
    PublicationCardsModel* cards() { return &m_cards; }
    // Ids of the shown entries in display order, featured first.
    QStringList shownIds() const;

    QString view() const;
    veltan::publications::PublicationEntry selected() const;
    veltan::publications::PublicationEntry formEntry() const { return m_formEntry; }
    bool deleteAsked() const { return m_deletion.asked(); }
    bool deleting() const { return m_deletion.deleting(); }

    // A card's click.
    Q_INVOKABLE void open(const QString& id);
    // "Назад" of the view.
    Q_INVOKABLE void closeView();
    // "Добавить новость" / "Добавить статью".
    Q_INVOKABLE void openCreate();
    // A card's pencil. The form stays open even if a later list no longer holds the entry.
    Q_INVOKABLE void openEdit(const QString& id);
    // "Назад" or "Отменить" of the form.
    Q_INVOKABLE void closeForm();
    // The form saved: `saved` is what it handed back. Put first (new) or in place (edited); then
    // every publication of the kind is shown again.
    Q_INVOKABLE void takeSaved(const veltan::publications::PublicationEntry& saved);
    // A card's trash can, then the dialog's buttons.
    Q_INVOKABLE void askDelete(const QString& id);
    Q_INVOKABLE void confirmDelete();
    Q_INVOKABLE void cancelDelete();

signals:
    void newsChanged();
    void viewerChanged();
    void categoryChanged();
    // The user chose a category in the screen's selector, or a save reset it: the workspace's
    // sub-section follows.
    void categoryChosen(const QString& code);
    void searchTextChanged();
    void listChanged();
    void viewChanged();
    void formOpened();
    void deletionChanged();

private:
    enum class Form { None, Create, Edit };

    void takeAnswer();
    void setEntries(QList<veltan::publications::PublicationEntry> entries);
    void reorder();
    qsizetype find(const QString& id) const;

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    veltan::session::ScreenQuery m_query;
    veltan::publications::PublicationKind m_kind = veltan::publications::PublicationKind::News;
    PublicationViewer m_viewer;
    QList<veltan::publications::PublicationEntry> m_entries;
    veltan::publications::PublicationOrdering m_ordering;
    QList<qsizetype> m_ordered;
    PublicationCardsModel m_cards{this};
    bool m_answered = false;
    QString m_category = QStringLiteral("all");
    veltan::ui::ChoiceModel m_categoryOptions{this};
    QString m_searchText;
    QString m_selectedId;
    bool m_viewOpen = false;
    Form m_form = Form::None;
    veltan::publications::PublicationEntry m_formEntry;
    veltan::ui::PendingDeletion m_deletion{[this] { emit deletionChanged(); }};
};

} // namespace veltan::publications
