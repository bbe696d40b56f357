/*
 * Keeps the author's values for one publication, tracks whether they differ from what the form
 * opened with, and sends them as one create or update request. setInitial loads an entry and takes
 * the snapshot m_start; afterwards the setters change single values and emit their signals, which
 * the constructor wires to refreshModified. save() passes draft() to buildSaveRequest, holds the
 * form busy while the request runs, and on success emits saved, if the answer yields a
 * publication, and then closed. After a failure the values stay, so the author can press save
 * again.
 */
#include "PublicationForm.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "ContentModel.h"
#include "Notifications.h"
#include "PortalJson.h"
#include "PublicationCategories.h"
#include "Role.h"
#include "TitleRules.h"

#include <QTextDocument>
#include <QUrl>

namespace veltan::publications {

using namespace veltan::ui;
using namespace veltan::session;

using namespace veltan::shell;

using namespace veltan::publications;

namespace {

PublicationForm::Frame qmlFrame() {
    return {QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(),
            [] { return QDateTime::currentDateTimeUtc(); }};
}

// These limits count UTF-16 units, as QString does, so a character outside the basic plane, such
// as an emoji, uses two of them.
constexpr qsizetype maxTags = 5;
constexpr qsizetype maxTagChars = 50;
constexpr qsizetype maxTitleChars = 200;

// The stored HTML as the editor will write it back untouched, so that opening and leaving the
// form without a change counts as no change.
QString asEditorWrites(const QString& html) {
    if (html.isEmpty()) {
        return html;
    }
    QTextDocument document;
    parseContent(html, document);
    return serialiseContent(document);
}

} // namespace

PublicationForm::PublicationForm(QObject* parent) : PublicationForm(qmlFrame(), parent) {}

PublicationForm::PublicationForm(Frame frame, QObject* parent)
    : QObject(parent), m_clients(frame.clients), m_notifications(frame.notifications),
      m_now(std::move(frame.now)) {
    // Gives date() a value even when setInitial is never called.
    m_date = m_now().toString(Qt::ISODateWithMs);
    // Needed here because setNews does nothing when the kind stays News, the default, and would
    // leave the choices unfilled.
    m_categoryOptions.fill(categoryChoices(categoriesOf(m_kind)));
    // A new editable value must have its signal in this list, or changing it will not update
    // modified().
    for (auto changed : {&PublicationForm::titleChanged, &PublicationForm::contentChanged,
                         &PublicationForm::categoryChanged, &PublicationForm::pinnedChanged,
                         &PublicationForm::tagsChanged, &PublicationForm::previewChanged}) {
        connect(this, changed, this, &PublicationForm::refreshModified);
    }
}

void PublicationForm::refreshModified() {
    // Content counts as unchanged in three forms: exactly as stored, as the editor rewrites it, or
    // still empty where nothing was stored. The last covers an editor that returns markup without
    // any text for an empty document.
    const bool contentKept = m_content == m_start.content || m_content == m_start.writtenContent ||
                             (m_start.content.isEmpty() && contentIsEmpty(m_content));
    // A tag typed but not yet added counts as a change too, so leaving does not silently drop it.
    const bool modified = m_title != m_start.title || !contentKept ||
                          m_category != m_start.category || m_pinned != m_start.pinned ||
                          m_tags != m_start.tags || !m_tagInput.isEmpty() ||
                          !m_previewFile.isEmpty() || m_previewRemoved;
    if (m_modified != modified) {
        m_modified = modified;
        emit modifiedChanged();
    }
}

void PublicationForm::setNews(bool news) {
    const PublicationKind kind = news ? PublicationKind::News : PublicationKind::Article;
    if (m_kind != kind) {
        // The chosen category code is kept; only the choices and the label lookup move to the new
        // kind.
        m_kind = kind;
        m_categoryOptions.fill(categoryChoices(categoriesOf(m_kind)));
        emit initialChanged();
        emit categoryChanged();
        emit previewChanged();
    }
}

bool PublicationForm::editing() const {
    return !portalText(m_initial.id).isEmpty();
}

void PublicationForm::setInitial(const PublicationEntry& entry) {
    m_initial = entry;
    // The initial title is not checked until the author changes it.
    m_title = entry.title;
    m_titleError = false;
    m_content = entry.content;
    m_contentError = false;
    // The snapshot below takes this filled-in value, so an entry without a category does not open
    // as modified.
    m_category = entry.category.isEmpty() ? QStringLiteral("all") : entry.category;
    m_pinned = entry.pinned;
    // Of seven stored tags the first five remain, here and in the snapshot, so the form opens
    // unmodified and a save sends those five.
    m_tags = entry.tags.mid(0, maxTags);
    m_tagInput.clear();
    m_previewFile.clear();
    m_previewRemoved = false;
    m_previewAddress = entry.preview;
    // editing() reads m_initial, so this must come after its assignment above.
    m_date = editing() && !entry.date.isEmpty() ? entry.date : m_now().toString(Qt::ISODateWithMs);
    // Must be set before the signals below: they run refreshModified at once, which would
    // otherwise compare the new values with the previous entry's snapshot.
    m_start = {m_title, m_content, asEditorWrites(m_content), m_category, m_pinned, m_tags};
    emit initialChanged();
    emit titleChanged();
    emit contentChanged();
    emit categoryChanged();
    emit pinnedChanged();
    emit tagsChanged();
    emit previewChanged();
    // authorText() depends on the entry's author but notifies through viewerChanged.
    emit viewerChanged();
    emit canSaveChanged();
}

void PublicationForm::setViewerRole(const QString& role) {
    if (m_viewerRole != role) {
        m_viewerRole = role;
        emit viewerChanged();
    }
}

void PublicationForm::setViewerName(const QString& name) {
    if (m_viewerName != name) {
        m_viewerName = name;
        emit viewerChanged();
    }
}

void PublicationForm::setTitle(const QString& title) {
    // Typing past the limit is refused, as the field's own limit does.
    const QString kept = title.left(maxTitleChars);
    // The same text is not enough to return early. setInitial clears the error without checking,
    // so setting an unchanged but invalid title must still raise it.
    if (kept == m_title && m_titleError == !validateTitle(kept)) {
        return;
    }
    m_title = kept;
    m_titleError = !validateTitle(kept);
    emit titleChanged();
    emit canSaveChanged();
}

void PublicationForm::setContent(const QString& content) {
    m_content = content;
    // Clearing the content raises the error, while a form that merely opens empty shows none.
    m_contentError = contentIsEmpty(content);
    emit contentChanged();
    emit canSaveChanged();
}

void PublicationForm::setCategory(const QString& code) {
    if (m_category != code) {
        m_category = code;
        emit categoryChanged();
    }
}

QString PublicationForm::categoryLabel() const {
    // The qualified name is required: inside the class, the member function of the same name hides
    // the free one.
    const QString label = veltan::publications::categoryLabel(categoriesOf(m_kind), m_category);
    return label.isEmpty() ? QStringLiteral("Без категории") : label;
}

void PublicationForm::setPinned(bool pinned) {
    if (m_pinned != pinned) {
        m_pinned = pinned;
        emit pinnedChanged();
    }
}

void PublicationForm::setTagInput(const QString& typed) {
    // Filtering comes before cutting, so dropped characters do not use up the 50.
    const QString kept = tagInputFilter(typed).left(maxTagChars);
    // Emitted even when nothing changed, so a field holding a dropped character shows the kept
    // text again.
    m_tagInput = kept;
    emit tagsChanged();
}

bool PublicationForm::canAddTag() const {
    return !m_tagInput.isEmpty() && m_tags.size() < maxTags;
}

void PublicationForm::addTag() {
    // The comparison is case-sensitive, so "Qt" and "qt" are two tags. A refused tag stays in the
    // input for the author to correct.
    if (!canAddTag() || m_tags.contains(m_tagInput) || m_tagInput.contains(u' ')) {
        return;
    }
    m_tags.append(m_tagInput);
    m_tagInput.clear();
    emit tagsChanged();
}

void PublicationForm::removeTag(int position) {
    if (position >= 0 && position < m_tags.size()) {
        m_tags.removeAt(position);
        emit tagsChanged();
    }
}

void PublicationForm::choosePreview(const QUrl& file) {
    if (!news()) {
        return;
    }
    // A plain path such as /tmp/a.png has no file scheme, so isLocalFile() is false and toString()
    // returns the path itself.
    const QString path = file.isLocalFile() ? file.toLocalFile() : file.toString();
    // An empty choice keeps the file picked earlier.
    if (path.isEmpty()) {
        return;
    }
    m_previewFile = path;
    emit previewChanged();
}

void PublicationForm::removePreview() {
    // Only a file chosen here is ever sent: removing the shown preview of an existing item
    // sends nothing about it, and the portal keeps the one it has.
    m_previewFile.clear();
    // Hides the stored address until the next setInitial; choosing another file later does not
    // bring it back.
    m_previewRemoved = true;
    emit previewChanged();
}

QString PublicationForm::authorText() const {
    if (!m_initial.authorName.isEmpty()) {
        return m_initial.authorName;
    }
    if (!m_viewerName.isEmpty()) {
        return m_viewerName;
    }
    const Role role = roleOf(m_viewerRole);
    return role == Role::Employee ? QStringLiteral("Неизвестен") : roleTitle(role);
}

bool PublicationForm::canSave() const {
    // Emptiness is tested besides the error flags because a newly opened form has no errors yet
    // but may have no title or content. Whatever this reads must emit canSaveChanged when it
    // changes, as setTitle, setContent, setInitial and setBusy do.
    return !m_title.isEmpty() && !contentIsEmpty(m_content) && !m_titleError && !m_contentError &&
           !m_busy;
}

PublicationDraft PublicationForm::draft() const {
    PublicationDraft draft;
    draft.kind = m_kind;
    draft.id = portalText(m_initial.id);
    draft.title = m_title;
    draft.content = m_content;
    draft.category = m_category;
    draft.pinned = m_pinned;
    draft.tags = m_tags;
    // A file picked while the form was set to news stays in m_previewFile after a switch to
    // article, so it is left out here.
    if (news()) {
        draft.previewFile = m_previewFile;
    }
    return draft;
}

QString PublicationForm::successText(bool create) const {
    if (news()) {
        return create ? QStringLiteral("Новость успешно создана")
                      : QStringLiteral("Новость успешно обновлена");
    }
    return create ? QStringLiteral("Статья успешно создана")
                  : QStringLiteral("Статья успешно обновлена");
}

QString PublicationForm::failureText(bool create) const {
    if (news()) {
        return create ? QStringLiteral("Ошибка при создании новости")
                      : QStringLiteral("Ошибка при обновлении новости");
    }
    return create ? QStringLiteral("Ошибка при создании статьи")
                  : QStringLiteral("Ошибка при обновлении статьи");
}

void PublicationForm::setBusy(bool busy) {
    if (m_busy != busy) {
        m_busy = busy;
        emit busyChanged();
        emit canSaveChanged();
    }
}

void PublicationForm::save() {
    // canSave() also refuses a second press while a request runs; m_done refuses every press after
    // a successful save.
    if (!canSave() || m_done || !m_clients) {
        return;
    }
    SaveRequest request;
    // A request that cannot be built is reported like a failed one, but nothing is sent and the
    // form never becomes busy.
    if (!buildSaveRequest(draft(), request)) {
        if (m_notifications) {
            m_notifications->error(failureText(editing() == false));
        }
        return;
    }
    // Both values are copied now because m_initial may be replaced before the answer arrives.
    const bool create = request.create;
    const QString previousAuthor = m_initial.authorName;
    setBusy(true);
    auto done = [this, create, previousAuthor](const ApiResult& result) {
        // Comes first so that the form is usable again on the failure path too.
        setBusy(false);
        if (!result.ok()) {
            if (m_notifications) {
                m_notifications->error(failureText(create));
            }
            return;
        }
        if (m_done) {
            return;
        }
        // Set before the signals below, so a handler that calls save() again sends nothing.
        m_done = true;
        if (m_notifications) {
            m_notifications->success(successText(create));
        }
        // An answer without a usable id has nothing to put in the list: the form only closes.
        if (const auto publication =
                savedPublication(result.json, m_kind, previousAuthor, m_now())) {
            emit saved(*publication);
        }
        emit closed();
    };
    ApiClient* api = m_clients->getApi(UnauthorizedAction::Change);
    if (create) {
        api->post(request.path, std::move(request.body), this, done);
    } else {
        api->patch(request.path, std::move(request.body), this, done);
    }
}

} // namespace veltan::publications
