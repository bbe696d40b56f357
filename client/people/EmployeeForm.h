#pragma once

#include "ChoiceModel.h"
#include "Employee.h"
#include "EmployeeRequests.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::org {
class DepartmentList;
}

namespace veltan::people {

// The employee form's values and checks. Each edit of a checked field stores the text and sets
// its error flag to the negation of its check; values loaded for editing count as valid until
// changed. The form sends nothing: the directory reads values() when "Создать"/"Сохранить" is
// pressed.
class EmployeeForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The directory owns the form")

    Q_PROPERTY(bool creating READ creating NOTIFY modeChanged)
    // The edited employee's account id, for the administrator's password change.
    Q_PROPERTY(QString accountId READ accountId NOTIFY modeChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString surname READ surname WRITE setSurname NOTIFY changed)
    Q_PROPERTY(QString patronymic READ patronymic WRITE setPatronymic NOTIFY changed)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY changed)
    Q_PROPERTY(QString phone READ phone NOTIFY changed)
    Q_PROPERTY(QString position READ position WRITE setPosition NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY changed)
    Q_PROPERTY(bool passwordShown READ passwordShown WRITE setPasswordShown NOTIFY changed)
    // Flags drawn red: first name, surname, patronymic, e-mail, password. The position's flag
    // only blocks saving.
    Q_PROPERTY(bool nameError READ nameError NOTIFY changed)
    Q_PROPERTY(bool surnameError READ surnameError NOTIFY changed)
    Q_PROPERTY(bool patronymicError READ patronymicError NOTIFY changed)
    Q_PROPERTY(bool emailError READ emailError NOTIFY changed)
    Q_PROPERTY(bool passwordError READ passwordError NOTIFY changed)
    Q_PROPERTY(bool positionError READ positionError NOTIFY changed)
    // The circle: first character of the first name, "?" while it is empty.
    Q_PROPERTY(QString initial READ initial NOTIFY changed)
    Q_PROPERTY(bool canSave READ canSave NOTIFY changed)
    // The values differ from those the form opened with: leaving asks first.
    Q_PROPERTY(bool modified READ modified NOTIFY changed)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(QString roleLabel READ roleLabel NOTIFY changed)
    Q_PROPERTY(veltan::ui::ChoiceModel* roleOptions READ roleOptions CONSTANT)
    Q_PROPERTY(QString departmentId READ departmentId WRITE setDepartmentId NOTIFY changed)
    Q_PROPERTY(QString departmentLabel READ departmentLabel NOTIFY departmentsChanged)
    // "Не в отделе" (code "") and one per department.
    Q_PROPERTY(veltan::ui::ChoiceModel* departmentOptions READ departmentOptions CONSTANT)

public:
    static inline const QString noDepartmentText = QStringLiteral("Не в отделе");

    explicit EmployeeForm(veltan::org::DepartmentList* departments, QObject* parent = nullptr);

    void startCreate();
    void startEdit(const veltan::org::Employee& employee);

    bool creating() const { return m_creating; }
    QString accountId() const { return m_accountId; }
    QString name() const { return m_values.name; }
    void setName(const QString& text);
    QString surname() const { return m_values.surname; }
    void setSurname(const QString& text);
    QString patronymic() const { return m_values.patronymic; }
    void setPatronymic(const QString& text);
    QString email() const { return m_values.email; }
    void setEmail(const QString& text);
    QString phone() const { return m_values.phone; }
    QString position() const { return m_values.position; }
    void setPosition(const QString& text);
    QString address() const { return m_values.address; }
    void setAddress(const QString& text);
    QString password() const { return m_values.password; }
    void setPassword(const QString& text);
    bool passwordShown() const { return m_passwordShown; }
    void setPasswordShown(bool shown);

    bool nameError() const { return m_nameError; }
    bool surnameError() const { return m_surnameError; }
    bool patronymicError() const { return m_patronymicError; }
    bool emailError() const { return m_emailError; }
    bool passwordError() const { return m_passwordError; }
    bool positionError() const { return m_positionError; }
    QString initial() const;
    bool canSave() const;

    QString role() const { return m_values.role; }
    void setRole(const QString& code);
    QString roleLabel() const;
    veltan::ui::ChoiceModel* roleOptions() { return &m_roleOptions; }
    QString departmentId() const { return m_values.departmentId; }
    void setDepartmentId(const QString& id);
    QString departmentLabel() const;
    veltan::ui::ChoiceModel* departmentOptions() { return &m_departmentOptions; }

    // A change of the phone field; `backspace` when it was one character deleted backwards.
    Q_INVOKABLE void editPhone(const QString& text, bool backspace);
    // "Сгенерировать пароль".
    Q_INVOKABLE void generatePassword();

    // What "Создать"/"Сохранить" hands to the directory; the password only when creating.
    EmployeeFormValues values() const;
    bool modified() const { return m_values != m_startValues; }

signals:
    void modeChanged();
    void changed();
    void departmentsChanged();

private:
    void reset(bool creating);

    QPointer<veltan::org::DepartmentList> m_departments;
    veltan::ui::ChoiceModel m_roleOptions{this};
    veltan::ui::ChoiceModel m_departmentOptions{this};
    bool m_creating = true;
    QString m_accountId;
    EmployeeFormValues m_values;
    EmployeeFormValues m_startValues;
    bool m_passwordShown = false;
    bool m_nameError = false;
    bool m_surnameError = false;
    bool m_patronymicError = false;
    bool m_emailError = false;
    bool m_passwordError = false;
    bool m_positionError = false;
};

} // namespace veltan::people
