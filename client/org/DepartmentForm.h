#pragma once

#include "ApiTypes.h"
#include "Department.h"
#include "EmployeeOptions.h"
#include "MemberRowsModel.h"
#include "ScreenQuery.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class ApiClientCache;
}
namespace veltan::ui {
class DropdownHub;
class Notifications;
} // namespace veltan::ui

namespace veltan::org {

// The department form: name, head and members, the live summary, and saving with POST or PATCH
// /departments. Nobody can be head and member at once: each picker offers only the employees the
// other has not taken. The two picker lists take part in the window's one-open-drop-down
// exchange as "lead-dropdown" and "employees-dropdown"; a click elsewhere leaves them open.
//
//   DepartmentForm { id: form }               // the screen calls startCreate() / startEdit()
//   … form.name, form.setName(text), form.headOptions, form.chooseHead(userId), form.save() …
class DepartmentForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing NOTIFY modeChanged)
    Q_PROPERTY(QString saveText READ saveText NOTIFY modeChanged)
    Q_PROPERTY(int nameFieldLength READ nameFieldLength CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(bool nameInvalid READ nameInvalid NOTIFY nameChanged)
    // The head box: a head is chosen; its name and initial (empty when it is not in the list).
    Q_PROPERTY(bool hasHead READ hasHead NOTIFY choiceChanged)
    Q_PROPERTY(QString headName READ headName NOTIFY choiceChanged)
    Q_PROPERTY(QString headInitial READ headInitial NOTIFY choiceChanged)
    Q_PROPERTY(EmployeeOptionsModel* headOptions READ headOptions CONSTANT)
    Q_PROPERTY(EmployeeOptionsModel* memberOptions READ memberOptions CONSTANT)
    // The chosen members' chips, in the order chosen (personId is the account id).
    Q_PROPERTY(MemberRowsModel* chosenMembers READ chosenMembers CONSTANT)
    Q_PROPERTY(QString chosenCaption READ chosenCaption NOTIFY choiceChanged)
    Q_PROPERTY(bool headListOpen READ headListOpen NOTIFY listsChanged)
    Q_PROPERTY(bool memberListOpen READ memberListOpen NOTIFY listsChanged)
    // The summary panel.
    Q_PROPERTY(QString summaryName READ summaryName NOTIFY nameChanged)
    Q_PROPERTY(QString summaryHead READ summaryHead NOTIFY choiceChanged)
    // Up to five letters ("?" for a member the employee list does not know), and "+N" beyond.
    Q_PROPERTY(QStringList avatars READ avatars NOTIFY choiceChanged)
    Q_PROPERTY(QString extraMembers READ extraMembers NOTIFY choiceChanged)
    Q_PROPERTY(bool canSave READ canSave NOTIFY canSaveChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Name, head or members differ from those the form opened with: leaving asks first.
    Q_PROPERTY(bool modified READ modified NOTIFY modifiedChanged)

public:
    static inline const QString headListId = QStringLiteral("lead-dropdown");
    static inline const QString memberListId = QStringLiteral("employees-dropdown");
    static inline const QString createFailedText = QStringLiteral("Ошибка при создании отдела");
    static inline const QString updateFailedText = QStringLiteral("Ошибка при обновлении отдела");
    static constexpr int maxAvatars = 5;

    // In QML the frame's cache, API client, notifications and drop-down exchange are used.
    explicit DepartmentForm(QObject* parent = nullptr);
    DepartmentForm(veltan::session::QueryCache* cache, veltan::session::ApiClientCache* clients,
                   veltan::ui::Notifications* notifications, veltan::ui::DropdownHub* dropdowns,
                   QObject* parent = nullptr);
    ~DepartmentForm() override;

    // An empty form for a new department, or one filled with `department` to edit it.
    void startCreate();
    void startEdit(const Department& department);

    bool editing() const { return m_editedId.has_value(); }
    QString saveText() const;
    int nameFieldLength() const;
    QString name() const { return m_name; }
    bool nameInvalid() const { return m_nameInvalid; }
    bool hasHead() const { return !m_head.isEmpty(); }
    QString headName() const;
    QString headInitial() const;
    EmployeeOptionsModel* headOptions() { return &m_headOptions; }
    EmployeeOptionsModel* memberOptions() { return &m_memberOptions; }
    MemberRowsModel* chosenMembers() { return &m_chips; }
    QString chosenCaption() const;
    bool headListOpen() const { return m_headListOpen; }
    bool memberListOpen() const { return m_memberListOpen; }
    QString summaryName() const;
    QString summaryHead() const;
    QStringList avatars() const;
    QString extraMembers() const;
    bool canSave() const;
    bool saving() const { return m_saving; }
    bool modified() const { return m_modified; }

    QString head() const { return m_head; }
    const QStringList& members() const { return m_members; }

    // Every change of the name field; the name is checked here, never when the form opens.
    Q_INVOKABLE void setName(const QString& name);
    Q_INVOKABLE void toggleHeadList();
    Q_INVOKABLE void toggleMemberList();
    // A click on a head option: it becomes the head and the list closes.
    Q_INVOKABLE void chooseHead(const QString& userId);
    // A click on a member option: added at the end, or removed when already chosen.
    Q_INVOKABLE void toggleMember(const QString& userId);
    // The X of a chip.
    Q_INVOKABLE void removeMember(const QString& userId);
    Q_INVOKABLE void save();

signals:
    void modeChanged();
    void nameChanged();
    void choiceChanged();
    void listsChanged();
    void canSaveChanged();
    void savingChanged();
    void modifiedChanged();
    // The portal saved the department; `department` is its answer.
    void saved(const Department& department);

private:
    const EmployeeOption* employee(const QString& userId) const;
    void takeEmployees();
    void setEmployees(QList<EmployeeOption> employees);
    void refreshChoices();
    void markStart();
    void refreshModified();
    void setLists(bool headOpen, bool memberOpen);
    void setSaving(bool saving);
    void reportFailure(const veltan::session::ApiResult& result);

    QPointer<veltan::session::ApiClientCache> m_clients;
    QPointer<veltan::ui::Notifications> m_notifications;
    QPointer<veltan::ui::DropdownHub> m_dropdowns;
    veltan::session::ScreenQuery m_employeesQuery;
    QList<EmployeeOption> m_employees;
    // Row in m_employees by account id: a department of thousands is matched against a company
    // of thousands without comparing each with each.
    QHash<QString, qsizetype> m_employeeRows;
    // Bumps with every answer: options read from an older one never land.
    quint64 m_employeesGeneration = 0;
    std::optional<QString> m_editedId;
    QString m_name;
    bool m_nameInvalid = false;
    QString m_head;
    QStringList m_members;
    // What the form opened with.
    QString m_startName;
    QString m_startHead;
    QStringList m_startMembers;
    bool m_modified = false;
    bool m_headListOpen = false;
    bool m_memberListOpen = false;
    bool m_saving = false;
    bool m_couldSave = false;
    EmployeeOptionsModel m_headOptions{this};
    EmployeeOptionsModel m_memberOptions{this};
    MemberRowsModel m_chips{this};
};

} // namespace veltan::org
