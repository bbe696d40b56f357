#pragma once

#include "Department.h"
#include "KeyedListModel.h"
#include "QmlInstance.h"
#include "ScreenQuery.h"

#include <QJsonValue>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class QueryCache;
}
namespace veltan::org {

// The workspace's one department list (GET /departments): the organisation structure screen, the
// employee directory and the employee form all show this same list, with the changes the
// organisation screen made locally (add, edit, delete), until the list is requested again and its
// answer arrives.
//
// A screen that shows the list holds a DepartmentListViewer while it is shown; each viewer that
// starts showing sends the request again (the screen-data convention: the last answer at once,
// retries, 5 minutes' retention, refetch on reconnection). Without any viewer nothing is sent.
//
// QML (singleton, a list model with the roles departmentId, name, leadId, memberCount,
// memberCountText):
//     DepartmentListViewer {}                       // this screen shows the list
//     ListView { model: DepartmentList; delegate: … model.departmentId, model.name … }
//     DepartmentList.nameOf(id), DepartmentList.indexOf(id), DepartmentList.loading
// C++:
//     DepartmentListViewer viewer(&list);           // while it lives, the list is shown
//     list.departments(), list.find(id);  connect(&list, &DepartmentList::changed, …)
//     list.add(created); list.replace(edited); list.remove(id);   // after a change succeeded
//     list.withdrawMembers(saved);                  // before add/replace of a saved one
class DepartmentList : public veltan::ui::KeyedListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The last request failed after its retries (an older list may still be shown).
    Q_PROPERTY(bool error READ error NOTIFY errorChanged)

public:
    enum Role {
        DepartmentIdRole = Qt::UserRole + 1,
        NameRole,
        LeadIdRole, // empty when there is no head
        MemberCountRole,
        MemberCountTextRole, // "6 сотрудников"
    };

    // No default constructor: QML would then make its own list instead of using the frame's.
    explicit DepartmentList(veltan::session::QueryCache* cache, QObject* parent = nullptr);

    static DepartmentList* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<DepartmentList>::create(qml, js);
    }

    const QList<Department>& departments() const { return m_departments; }
    // -1 when no department has this id.
    Q_INVOKABLE int indexOf(const QString& id) const;
    const Department* find(const QString& id) const;
    // Empty when no department has this id.
    Q_INVOKABLE QString nameOf(const QString& id) const;

    bool loading() const { return m_query.loading(); }
    bool error() const { return m_query.error(); }

    // Local changes after a change the portal accepted.
    // Appends a created department at the end.
    void add(Department department);
    // The edited department (found by its id) leaves its place and is appended at the end.
    void replace(Department department);
    void remove(const QString& id);
    // A saved department took its members from wherever they were: every other department
    // stops listing them (an account belongs to one department).
    void withdrawMembers(const Department& saved);
    // A whole answer of GET /departments, as if it had just arrived.
    void fill(const QJsonValue& answer);

    // Book-keeping of DepartmentListViewer.
    void acquire();
    void release();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    // Any change of the rows: an answer, a local change, the end of the session's data.
    void changed();
    void loadingChanged();
    void errorChanged();

private:
    void takeAnswer();
    void setRows(QList<Department> departments);

    veltan::session::ScreenQuery m_query;
    // What the rows were last filled from: the same answer shown again (a screen opening within
    // the retention time) keeps the local changes made since.
    quint64 m_applied = 0; // the answer's generation (ScreenQuery::answerGeneration)
    QList<Department> m_departments;
    int m_viewers = 0;
    // Bumps with every change of the rows: rows still being read from an older answer are
    // dropped, and local changes made meanwhile stay.
    quint64 m_generation = 0;
};

} // namespace veltan::org
