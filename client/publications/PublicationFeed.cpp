/*
 * Holds the list of news or articles and works out from it the featured entry, the card grid, the
 * current view and the forms. Answers, saved entries and deletions all pass through setEntries,
 * which replaces the list and has reorder rebuild what is shown; category and search changes go to
 * reorder directly. The view is not stored but computed from the form, the selected id and the
 * list, so code that changes one of these emits viewChanged where the view may differ.
 */
#include "PublicationFeed.h"
#include "PortalJson.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "JsonOf.h"
#include "Notifications.h"
#include "PublicationCategories.h"
#include "PublicationExcerpt.h"
#include "QueryCache.h"

#include <QJsonArray>
#include <QLoggingCategory>

namespace veltan::publications {

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::shell;

using namespace veltan::publications;

Q_LOGGING_CATEGORY(publicationFeedLog, "veltan.publications")

namespace {

PublicationFeed::Frame qmlFrame() {
    return {QmlInstance<QueryCache>::get(), QmlInstance<ApiClientCache>::get(),
            QmlInstance<Notifications>::get(), QTimeZone::systemTimeZone()};
}

} // namespace

PublicationFeed::PublicationFeed(QObject* parent) : PublicationFeed(qmlFrame(), parent) {}

PublicationFeed::PublicationFeed(const Frame& frame, QObject* parent)
    : QObject(parent), QueryOwner(m_query), m_clients(frame.clients),
      m_notifications(frame.notifications), m_query(frame.queries), m_ordering(frame.zone) {
    // Filled here for the default kind, because setNews fills the options only when the kind
    // changes.
    m_categoryOptions.fill(categoryChoices(categoriesOf(m_kind)));
    connect(&m_query, &ScreenQuery::dataChanged, this, &PublicationFeed::takeAnswer);
    connect(&m_query, &ScreenQuery::errorChanged, this, &PublicationFeed::takeAnswer);
}

void PublicationFeed::setNews(bool news) {
    const PublicationKind kind = news ? PublicationKind::News : PublicationKind::Article;
    if (m_kind != kind) {
        m_kind = kind;
        m_categoryOptions.fill(categoryChoices(categoriesOf(m_kind)));
        emit newsChanged();
        // The chosen code is unchanged, but its label is looked up among the categories of the new
        // kind.
        emit categoryChanged();
    }
    // Given even when it stays the default: that is when the list is asked for. Only after the
    // kind, since a list kept in the cache is read at once, and read as the kind it is for.
    m_query.setPath(news ? QStringLiteral("/news") : QStringLiteral("/knowledge"));
}

// Data wins over an error, so a failed refresh leaves the list in place; the error counts only
// while nothing has been answered.
void PublicationFeed::takeAnswer() {
    if (m_query.hasData()) {
        showAnswer(m_query.data());
    } else if (m_query.error() && !m_answered) {
        // Failed after its retries with nothing shown yet: the empty state, no message.
        m_answered = true;
        emit listChanged();
    }
}

void PublicationFeed::showAnswer(const QVariant& answer) {
    const QJsonValue value = jsonOf(answer);
    QJsonArray records;
    if (value.isArray()) {
        records = value.toArray();
    } else if (value.isObject()) {
        // A lone object is read as a list of one.
        records.append(value);
    } else {
        // No list: what is shown stays.
        qCWarning(publicationFeedLog) << "the list answer is no list; kept the shown one";
        // Only an answer that is neither array nor object ends here; an empty array is a list and
        // clears what is shown.
        return;
    }
    QList<PublicationEntry> entries;
    entries.reserve(records.size());
    for (const QJsonValue& record : std::as_const(records)) {
        // A bad record costs only itself: of three records with the middle one unreadable, two
        // entries remain.
        if (auto entry = publicationEntry(record, m_kind)) {
            entries.append(std::move(*entry));
        } else {
            qCWarning(publicationFeedLog) << "skipped a publication without a usable id";
        }
    }
    m_answered = true;
    setEntries(std::move(entries));
}

// m_ordered holds positions in m_entries, so the two must change together: nothing may be emitted
// between replacing the list and reorder, or listeners would use stale positions.
void PublicationFeed::setEntries(QList<PublicationEntry> entries) {
    m_entries = std::move(entries);
    m_ordering.setEntries(m_entries);
    reorder();
    // The selection may have gone with the list.
    emit viewChanged();
}

void PublicationFeed::reorder() {
    m_ordered = m_ordering.ordered(m_category, m_searchText);
    QList<PublicationEntry> grid;
    grid.reserve(m_ordered.size());
    // With the order 2, 0, 1 news features entry 2 and the grid gets 0 and 1. For articles the id
    // stays empty and the grid gets all three. Comparing ids also keeps a second entry with the
    // featured id out of the grid.
    const QString featuredId =
        news() && !m_ordered.isEmpty() ? portalText(m_entries[m_ordered.first()].id) : QString();
    for (const qsizetype position : std::as_const(m_ordered)) {
        const PublicationEntry& entry = m_entries[position];
        if (featuredId.isEmpty() || portalText(entry.id) != featuredId) {
            grid.append(entry);
        }
    }
    m_cards.fill(std::move(grid));
    emit listChanged();
}

void PublicationFeed::setViewerRole(const QString& code) {
    // Roles are compared, not codes, so two codes for one role change nothing. The view is
    // announced too, since it shows a form only while canCreate() holds.
    if (const Role role = roleOf(code); m_viewer.role != role) {
        m_viewer.role = role;
        m_cards.setViewer(m_viewer);
        emit viewerChanged();
        emit listChanged();
        emit viewChanged();
    }
}

void PublicationFeed::setViewerId(const QString& id) {
    if (m_viewer.id != id) {
        m_viewer.id = id;
        m_cards.setViewer(m_viewer);
        emit viewerChanged();
        emit listChanged();
    }
}

void PublicationFeed::setCategory(const QString& code) {
    if (m_category != code) {
        m_category = code;
        // Listeners to this signal still see the old list; listChanged follows from reorder.
        emit categoryChanged();
        reorder();
    }
}

QString PublicationFeed::categoryLabel() const {
    const QString label = veltan::publications::categoryLabel(categoriesOf(m_kind), m_category);
    return label.isEmpty() ? QStringLiteral("Все категории") : label;
}

void PublicationFeed::setSearchText(const QString& text) {
    if (m_searchText != text) {
        m_searchText = text;
        emit searchTextChanged();
        reorder();
    }
}

QVariantMap PublicationFeed::featured() const {
    if (!news() || m_ordered.isEmpty()) {
        return {};
    }
    const PublicationEntry& entry = m_entries[m_ordered.first()];
    // The row is the same as a grid card's, except that the label below replaces its own.
    QVariantMap row = m_cards.rowOf(entry);
    // The wide card knows news categories only.
    row.insert(QStringLiteral("categoryLabel"),
               entry.category == u"all"
                   ? QString()
                   : veltan::publications::categoryLabel(newsCategories(), entry.category));
    return row;
}

QStringList PublicationFeed::shownIds() const {
    QStringList ids;
    for (const qsizetype position : m_ordered) {
        ids.append(portalText(m_entries[position].id));
    }
    return ids;
}

// Returns the first match as a position in the whole list, not in the filtered order, so an open
// publication stays open when a filter hides it.
qsizetype PublicationFeed::find(const QString& id) const {
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (portalText(m_entries[i].id) == id) {
            return i;
        }
    }
    return -1;
}

// Forms come before the open publication, and a form without the right to create falls through.
// Nothing is reset here: if the selected entry leaves the list the view becomes "list", and it
// returns to "view" if the entry comes back while still selected.
QString PublicationFeed::view() const {
    const bool selected = !m_selectedId.isEmpty() && find(m_selectedId) >= 0;
    if (m_form == Form::Create && canCreate()) {
        return QStringLiteral("create");
    }
    if (m_form == Form::Edit && canCreate()) {
        return QStringLiteral("edit");
    }
    if (m_viewOpen && selected) {
        return QStringLiteral("view");
    }
    return QStringLiteral("list");
}

PublicationEntry PublicationFeed::selected() const {
    const qsizetype position = m_selectedId.isEmpty() ? -1 : find(m_selectedId);
    return position < 0 ? PublicationEntry{} : m_entries[position];
}

// The id is not checked, because view() stays on the list until an entry with that id is there.
void PublicationFeed::open(const QString& id) {
    m_selectedId = id;
    m_viewOpen = true;
    emit viewChanged();
}

void PublicationFeed::closeView() {
    m_selectedId.clear();
    m_viewOpen = false;
    emit viewChanged();
}

void PublicationFeed::openCreate() {
    m_form = Form::Create;
    m_formEntry = {};
    emit formOpened();
    emit viewChanged();
}

void PublicationFeed::openEdit(const QString& id) {
    if (find(id) < 0) {
        return;
    }
    m_selectedId = id;
    // The selection is set before this because selected() reads it. The form gets its own copy, so
    // a list refresh does not alter what is being edited.
    m_form = Form::Edit;
    m_formEntry = selected();
    emit formOpened();
    emit viewChanged();
}

void PublicationFeed::closeForm() {
    if (m_form == Form::None) {
        return;
    }
    // Cancelling an edit drops the selection and so leads to the list, while cancelling a creation
    // returns to a publication that was open beneath.
    if (m_form == Form::Edit) {
        m_selectedId.clear();
    }
    m_form = Form::None;
    emit viewChanged();
}

void PublicationFeed::takeSaved(const PublicationEntry& saved) {
    QList<PublicationEntry> entries = m_entries;
    // Looked up while m_form still tells an edit from a creation. An edited entry that has left
    // the list meanwhile is put at the front like a new one.
    const qsizetype position = find(portalText(saved.id));
    if (m_form == Form::Edit && position >= 0) {
        entries[position] = saved;
    } else {
        entries.prepend(saved);
    }
    m_form = Form::None;
    m_selectedId.clear();
    m_viewOpen = false;
    setEntries(std::move(entries));
    setCategory(QStringLiteral("all"));
    // Emitted even if the category already was "all", when setCategory does nothing.
    emit categoryChosen(m_category);
}

void PublicationFeed::askDelete(const QString& id) {
    if (m_deletion.ask(id)) {
        m_selectedId = id;
    }
}

void PublicationFeed::cancelDelete() {
    if (m_deletion.cancel()) {
        m_selectedId.clear();
        emit viewChanged();
    }
}

void PublicationFeed::confirmDelete() {
    if (!canCreate() || m_selectedId.isEmpty() || !m_clients) {
        return;
    }
    // Articles keep the dialog up while their deletion runs; a news item's goes at once.
    const bool waits = !news();
    const auto started = m_deletion.start(waits);
    if (!started) {
        return;
    }
    // The id is kept by value for the answer, since the selection is cleared before the request
    // goes out.
    const QString id = *started;
    m_selectedId.clear();
    emit viewChanged();
    m_clients->getApi(UnauthorizedAction::Change)
        ->remove(publicationPath(m_kind, id), this, [this, id, waits](const ApiResult& result) {
            if (waits) {
                // Runs before the result is looked at, so a failed deletion ends the wait as well.
                m_deletion.finish();
            }
            if (!result.ok()) {
                if (m_notifications) {
                    m_notifications->error(deleteFailedText);
                }
                return;
            }
            // Taken when the answer arrives, not when the request was sent, so a list refreshed in
            // between is kept. After a failure the list is untouched.
            QList<PublicationEntry> entries = m_entries;
            entries.removeIf(
                [&](const PublicationEntry& entry) { return portalText(entry.id) == id; });
            setEntries(std::move(entries));
            if (m_notifications) {
                m_notifications->success(news() ? newsDeletedText : articleDeletedText);
            }
        });
}

} // namespace veltan::publications
