/*
 * Drives the department screen from a shared list, a selected row and a form mode. A new selection
 * or a list change ends in refreshDetails(), which rebuilds both row models and emits the signals
 * that make QML read the getters again. Rights are worked out on each read from the session and
 * the selected department, so they hold no state of their own. Saving a form and deleting both
 * change the shared list in place and then settle the selection. The list, session, clients and
 * notifications are weak pointers, tested before use because they may be gone.
 */
#include "OrgStructure.h"

#include "ApiClient.h"
#include "ApiClientCache.h"
#include "DepartmentForm.h"
#include "DepartmentList.h"
#include "DepartmentListViewer.h"
#include "DepartmentRules.h"
#include "DisplayCut.h"
#include "Notifications.h"
#include "Session.h"

#include <QUrl>

using namespace veltan::ui;
using namespace veltan::session;

namespace veltan::org {

using namespace veltan::shell;

OrgStructure::OrgStructure(QObject* parent)
    : OrgStructure(QmlInstance<DepartmentList>::get(), QmlInstance<Session>::get(),
                   QmlInstance<ApiClientCache>::get(), QmlInstance<Notifications>::get(), parent) {}

OrgStructure::OrgStructure(DepartmentList* list, Session* session, ApiClientCache* clients,
                           Notifications* notifications, QObject* parent)
    : QObject(parent), m_list(list), m_session(session), m_clients(clients),
      m_notifications(notifications) {
    if (m_session) {
        connect(m_session, &Session::roleChanged, this, &OrgStructure::permissionsChanged);
        // The account id counts as well as the role: canEdit() hands both to its rule.
        connect(m_session, &Session::idChanged, this, &OrgStructure::permissionsChanged);
    }
    if (m_list) {
        connect(m_list, &DepartmentList::changed, this, &OrgStructure::followList);
        m_viewer = new DepartmentListViewer(m_list, this);
    }
    // Fills the models from the list as it already stands; followList() hears only later changes.
    refreshDetails();
}

OrgStructure::~OrgStructure() = default;

const Department* OrgStructure::selected() const {
    // The row is checked on each call because m_selected stays 0 while the list is empty. The
    // result points into the list's own storage, so don't hold it across a change of the list.
    if (!m_list || m_selected < 0 || m_selected >= m_list->departments().size()) {
        return nullptr;
    }
    return &m_list->departments()[m_selected];
}

int OrgStructure::selectedIndex() const {
    return selected() ? m_selected : -1;
}

QString OrgStructure::selectedName() const {
    const Department* department = selected();
    return department ? cutForDisplay(department->name, oneLineChars) : QString();
}

bool OrgStructure::hasHead() const {
    const Department* department = selected();
    return department && department->lead;
}

QString OrgStructure::headName() const {
    return hasHead() ? cutForDisplay(selected()->lead->fullName, oneLineChars) : QString();
}

QString OrgStructure::headInitial() const {
    return hasHead() ? initialOf(selected()->lead->fullName) : QString();
}

QString OrgStructure::headEmail() const {
    return hasHead() ? cutForDisplay(selected()->lead->email, oneLineChars) : QString();
}

QString OrgStructure::headPhone() const {
    const QString phone = hasHead() ? selected()->lead->phone : QString();
    // A department without head and a head without phone both end here with an empty phone and
    // show the same text.
    return phone.isEmpty() ? noPhoneText : cutForDisplay(phone, oneLineChars);
}

bool OrgStructure::noMembers() const {
    const Department* department = selected();
    return !department || department->employees.isEmpty();
}

Role OrgStructure::role() const {
    return roleOf(m_session ? m_session->role() : QString());
}

bool OrgStructure::canAdd() const {
    return mayAddDepartment(role());
}

bool OrgStructure::canEdit() const {
    const Department* department = selected();
    return department &&
           mayEditDepartment(role(), m_session ? m_session->id() : QString(), *department);
}

bool OrgStructure::canDelete() const {
    return selected() && mayDeleteDepartment(role());
}

void OrgStructure::select(int row) {
    if (!m_list || row < 0 || row >= m_list->count() || row == m_selected) {
        return;
    }
    setSelected(row);
}

void OrgStructure::openCreate() {
    if (canAdd()) {
        setForm(QStringLiteral("create"));
    }
}

void OrgStructure::openEdit() {
    if (canEdit()) {
        setForm(QStringLiteral("edit"));
    }
}

void OrgStructure::prepareForm(DepartmentForm* form) {
    if (!form) {
        return;
    }
    const Department* department = selected();
    // An edit whose department has gone falls back to creating, so the pointer is not null in the
    // edit branch.
    const bool create = m_form == u"create" || !department;
    if (create) {
        form->startCreate();
    } else {
        form->startEdit(*department);
    }
    // Copied now, because the list may change while the form is open and the pointer would then
    // dangle. Each call adds a connection, so a form should be prepared once.
    const QString editedId = create ? QString() : department->id;
    connect(form, &DepartmentForm::saved, this, [this, create, editedId](const Department& saved) {
        formSaved(saved, create, editedId);
    });
}

void OrgStructure::closeForm() {
    setForm(QString());
}

void OrgStructure::askDelete() {
    // While one deletion is being asked about, a second request is ignored and the first id stays
    // the one in question.
    if (canDelete() && !m_deletion.asked()) {
        m_deletion.ask(selected()->id);
    }
}

void OrgStructure::cancelDelete() {
    m_deletion.cancel();
}

void OrgStructure::confirmDelete() {
    // Tested before start(), since a started deletion is ended by the answer to its request, and
    // without clients none can be sent.
    if (!m_clients) {
        return;
    }
    // The department the dialog asked about, whatever the list has shown since.
    const auto started = m_deletion.start();
    if (!started) {
        return;
    }
    const QString id = *started;
    // The id goes into the path as one segment, whatever characters it holds.
    const QString path =
        QStringLiteral("/departments/") + QString::fromLatin1(QUrl::toPercentEncoding(id));
    // The id is captured by value: the selection may move, and the list may even go away, before
    // the answer comes.
    m_clients->getApi(UnauthorizedAction::Change)
        ->remove(path, this, [this, id](const ApiResult& result) {
            if (result.ok() && m_list) {
                // The row is looked up before the removal, the count read after it. A negative row
                // means the list had already lost this department, and the selection is left
                // alone.
                const int row = m_list->indexOf(id);
                m_list->remove(id);
                if (row >= 0) {
                    setSelected(selectionAfterDelete(row, m_list->count()));
                }
            }
            finishDelete(result.ok());
        });
}

void OrgStructure::setSelected(int row) {
    // Clamped from below only; selected() treats a row past the end as no selection.
    m_selected = std::max(row, 0);
    refreshDetails();
}

void OrgStructure::followList() {
    // The list changed under the selection (an answer, a change of another screen): keep the
    // position, inside the list.
    if (m_list && m_selected >= m_list->count()) {
        // With row 4 selected and three departments left, row 2 is taken. An emptied list gives
        // max(-1, 0) = 0, so the first department to arrive later is selected.
        m_selected = std::max(int(m_list->count()) - 1, 0);
    }
    refreshDetails();
}

void OrgStructure::refreshDetails() {
    const Department* department = selected();
    QList<MemberRowsModel::Row> unfolded;
    QList<MemberRowsModel::Row> members;
    // Everything starts empty, so without a selected department both models are cleared and no
    // text of the previous one remains.
    m_moreText.clear();
    if (department) {
        const UnfoldedRows rows = veltan::org::unfoldedRows(*department);
        if (rows.head) {
            unfolded.append({*rows.head, true});
        }
        for (const DepartmentPerson& person : rows.members) {
            unfolded.append({person, false});
        }
        m_moreText = moreMembersText(rows.more);
        for (const DepartmentPerson& person : membersBesidesHead(*department)) {
            members.append({person, false});
        }
    }
    m_unfolded.fill(std::move(unfolded));
    m_members.fill(std::move(members));
    // Emitted after the models and the text are in place, so handlers read one consistent state.
    // The rights are announced too, because they depend on which department is selected.
    emit selectionChanged();
    emit permissionsChanged();
}

void OrgStructure::setForm(const QString& form) {
    if (form != m_form) {
        m_form = form;
        emit formChanged();
    }
}

void OrgStructure::formSaved(const Department& saved, bool created, const QString& editedId) {
    if (!m_list) {
        return;
    }
    // Kept before the list is touched: its changed signal runs followList(), which may move
    // m_selected.
    const int selectedBefore = m_selected;
    m_list->withdrawMembers(saved);
    if (created) {
        m_list->add(saved);
    } else {
        // An answer that names another id still takes the edited department's place.
        if (saved.id != editedId) {
            m_list->remove(editedId);
        }
        m_list->replace(saved);
    }
    setSelected(selectionAfterEdit(selectedBefore, int(m_list->count())));
    // The form closes after the list and the selection are settled, so the screen comes back in
    // its new state.
    setForm(QString());
    if (m_notifications) {
        m_notifications->success(created ? addedText : updatedText);
    }
}

void OrgStructure::finishDelete(bool ok) {
    // Runs for a failure as well as a success; after a failure the department is still in the
    // list.
    m_deletion.finish();
    if (m_notifications) {
        if (ok) {
            m_notifications->success(deletedText);
        } else {
            m_notifications->error(deleteFailedText);
        }
    }
}

} // namespace veltan::org
