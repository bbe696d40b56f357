#pragma once

#include "ChoiceModel.h"
#include "EditRights.h"
#include "Employee.h"
#include "EmployeeCardsModel.h"
#include "EmployeeDetails.h"
#include "EmployeeForm.h"
#include "EmployeeSearch.h"
#include "OffThread.h"
#include "PendingDeletion.h"
#include "ScreenQuery.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::org {
class DepartmentList;
}
namespace veltan::session {
class ApiClientCache;
class QueryCache;
} // namespace veltan::session
namespace veltan::shell {
class ShellOperations;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::people {

// The "Сотрудники" section: its own working copy of GET /employees, filtered by text and
// department into the cards, and the create, edit and delete flows that change only that copy
// (nothing is requested again after them). It shows one of four views, in this precedence: the
// create form (administrators only), the edit form, the details view, the list.
//
//   EmployeeDirectory { viewerRole: Session.role; viewerId: Session.id }
class EmployeeDirectory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString viewerRole READ viewerRole WRITE setViewerRole NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerId READ viewerId WRITE setViewerId NOTIFY viewerChanged)
    Q_PROPERTY(bool canCreate READ canCreate NOTIFY viewerChanged)
    // Whether the form offers setting another employee's password.
    Q_PROPERTY(bool canSetPassword READ canSetPassword NOTIFY viewerChanged)
    // Roles: employeeId, fullName, position, initial, department, email, phone, canEdit,
    // canDelete.
    Q_PROPERTY(EmployeeCardsModel* cards READ cards CONSTANT)
    Q_PROPERTY(EmployeeForm* form READ form CONSTANT)
    Q_PROPERTY(EmployeeDetails* details READ details CONSTANT)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY filterChanged)
    Q_PROPERTY(QString departmentId READ departmentId WRITE setDepartmentId NOTIFY filterChanged)
    Q_PROPERTY(QString departmentLabel READ departmentLabel NOTIFY departmentsChanged)
    // "Все отделы" (code "") and one per department.
    Q_PROPERTY(veltan::ui::ChoiceModel* departmentOptions READ departmentOptions CONSTANT)
    // "list", "details", "create" or "edit".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool deleteAsked READ deleteAsked NOTIFY deletionChanged)
    // The DELETE runs: the confirmation dialog shows it is working and takes no answer.
    Q_PROPERTY(bool deleting READ deleting NOTIFY deletionChanged)
    // A create or update request is in flight: the loading overlay covers the window.
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static inline const QString allDepartmentsText = QStringLiteral("Все отделы");
    static inline const QString passwordRequiredText = QStringLiteral("Пароль обязателен");
    static inline const QString createdText = QStringLiteral("Сотрудник создан");
    static inline const QString createFailedText = QStringLiteral("Ошибка при создании");
    static inline const QString updatedText = QStringLiteral("Сотрудник обновлен");
    static inline const QString updateFailedText = QStringLiteral("Ошибка при обновлении");
    static inline const QString deletedText = QStringLiteral("Сотрудник удален");
    static inline const QString deleteFailedText = QStringLiteral("Ошибка при удалении");
    static inline const QString selfDeleteText = QStringLiteral("Вы не можете удалить себя");

    struct Frame {
        veltan::session::QueryCache* queries = nullptr;
        veltan::session::ApiClientCache* clients = nullptr;
        veltan::ui::Notifications* notifications = nullptr;
        veltan::shell::ShellOperations* shell = nullptr;
        veltan::org::DepartmentList* departments = nullptr;
        QTimeZone zone = QTimeZone::systemTimeZone();
    };

    // In QML the frame's objects.
    explicit EmployeeDirectory(QObject* parent = nullptr);
    explicit EmployeeDirectory(const Frame& frame, QObject* parent = nullptr);

    // The list's request, for tests and benches that watch it.
    veltan::session::ScreenQuery& query() { return m_query; }
    // The working list as the portal answered it, changed locally since.
    const QList<veltan::org::Employee>& employees() const { return m_employees; }
    void setEmployees(QList<veltan::org::Employee> employees);
    // An answer of GET /employees given directly (pictures, tests), as if the query brought it.
    Q_INVOKABLE void showAnswer(const QVariant& answer);
    // Answers of more than offThreadBytes are read into the list on a worker thread, so the
    // window keeps answering; the list changes when it is done.
    // For tests: 0 reads every answer on the worker.
    void setOffThreadBytes(qsizetype bytes) { m_offThreadBytes = bytes; }

    QString viewerRole() const { return veltan::session::roleCode(m_viewer.role); }
    void setViewerRole(const QString& role);
    QString viewerId() const { return m_viewer.id; }
    void setViewerId(const QString& id);
    bool canCreate() const { return mayCreateEmployee(m_viewer); }
    bool canSetPassword() const { return maySetPassword(m_viewer); }

    EmployeeCardsModel* cards() { return &m_cards; }
    EmployeeForm* form() { return &m_form; }
    EmployeeDetails* details() { return &m_details; }

    QString searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    QString departmentId() const { return m_departmentId; }
    void setDepartmentId(const QString& id);
    QString departmentLabel() const;
    veltan::ui::ChoiceModel* departmentOptions() { return &m_departmentOptions; }

    QString view() const;
    bool deleteAsked() const { return m_deletion.asked(); }
    bool deleting() const { return m_deletion.deleting(); }
    bool busy() const { return m_busy; }

    // "Добавить сотрудника".
    Q_INVOKABLE void openCreate();
    // A card's pencil.
    Q_INVOKABLE void openEdit(const QString& employeeId);
    // "Редактировать" in the details view: the form returns there.
    Q_INVOKABLE void editShown();
    // "Подробнее".
    Q_INVOKABLE void openDetails(const QString& employeeId);
    // "Назад" of the details view.
    Q_INVOKABLE void closeDetails();
    // "Назад" or "Отменить" of the form.
    Q_INVOKABLE void closeForm();
    // "Создать" or "Сохранить".
    Q_INVOKABLE void submitForm();
    // A card's trash icon, or "Удалить" in the details view (deleteShown).
    Q_INVOKABLE void askDelete(const QString& employeeId);
    Q_INVOKABLE void deleteShown();
    Q_INVOKABLE void confirmDelete();
    // Does nothing while the deletion's request runs: it can no longer be taken back.
    Q_INVOKABLE void cancelDelete();

signals:
    void viewerChanged();
    void filterChanged();
    void departmentsChanged();
    void viewChanged();
    void deletionChanged();
    void busyChanged();

private:
    enum class FormMode { None, Create, Edit };

    void takeAnswer();
    // Takes a list read from an answer; `generation` tells whether it is still the latest.
    void takeList(QList<veltan::org::Employee> employees, veltan::org::EmployeeSearch search,
                  quint64 generation);
    void refilter();
    const veltan::org::Employee* find(const QString& employeeId) const;
    void setForm(FormMode mode);
    void setBusy(bool busy);
    void create(const EmployeeFormValues& values);
    void update(const EmployeeFormValues& values);

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    QPointer<veltan::org::DepartmentList> m_departments;
    veltan::session::ScreenQuery m_query;
    Viewer m_viewer;
    QList<veltan::org::Employee> m_employees;
    veltan::org::EmployeeSearch m_search;
    // Bumps with every change of the list: a list still being read from an older answer is
    // dropped, and what the user changed meanwhile stays.
    quint64 m_listGeneration = 0;
    qsizetype m_offThreadBytes = veltan::shell::offThreadBytes;
    EmployeeCardsModel m_cards{this};
    EmployeeForm m_form;
    EmployeeDetails m_details;
    QString m_searchText;
    QString m_departmentId;
    veltan::ui::ChoiceModel m_departmentOptions{this};
    FormMode m_formMode = FormMode::None;
    QString m_editId;
    bool m_detailsOpen = false;
    bool m_editFromDetails = false;
    veltan::ui::PendingDeletion m_deletion{[this] { emit deletionChanged(); }};
    bool m_deleteFromDetails = false;
    bool m_busy = false;
};

} // namespace veltan::people
