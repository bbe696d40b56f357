/*
 * Holds the state of the employee form while a person is created or edited: startCreate() or
 * startEdit() loads it, the setters change it, and values() hands out a copy. Setters with a check
 * store the text even when the check fails, so what was typed stays visible and canSave() decides
 * from the flags. QML bindings follow through the signals; departmentsChanged is separate because
 * the department label depends on the list as well as on the chosen id.
 */
#include "EmployeeForm.h"

#include "DepartmentChoices.h"
#include "DepartmentList.h"
#include "FieldChecks.h"
#include "NameParts.h"
#include "PasswordGenerator.h"
#include "PersonChecks.h"
#include "PhoneMask.h"
#include "Roles.h"

using namespace veltan::session;
using namespace veltan::org;

namespace veltan::people {

EmployeeForm::EmployeeForm(DepartmentList* departments, QObject* parent)
    : QObject(parent), m_departments(departments) {
    m_roleOptions.fill(roleChoices());
    m_departmentOptions.fill(departmentChoices(m_departments, noDepartmentText));
    if (m_departments) {
        // Options and label are both derived from the list, so a change there refills the one and
        // makes QML read the other again. The chosen id stays untouched.
        connect(m_departments, &DepartmentList::changed, this, [this] {
            m_departmentOptions.fill(departmentChoices(m_departments, noDepartmentText));
            emit departmentsChanged();
        });
    }
    reset(true);
}

void EmployeeForm::reset(bool creating) {
    m_creating = creating;
    m_accountId.clear();
    m_values = {};
    m_values.role = QStringLiteral("EMPLOYEE");
    // Copied after the default role is set; otherwise an untouched new form would already count as
    // modified().
    m_startValues = m_values;
    m_passwordShown = false;
    m_nameError = m_surnameError = m_patronymicError = false;
    m_emailError = m_passwordError = m_positionError = false;
}

void EmployeeForm::startCreate() {
    reset(true);
    m_startValues = m_values;
    emit modeChanged();
    emit changed();
    emit departmentsChanged();
}

// Writes the values directly instead of through the setters, so the error flags stay false. A
// stored first name such as "Анна-Мария", which validateName() rejects for its hyphen, therefore
// blocks saving only once that field is edited.
void EmployeeForm::startEdit(const Employee& employee) {
    reset(false);
    const NameParts parts = splitFullName(employee.fullName);
    m_accountId = employee.userId;
    m_values.name = parts.firstName;
    m_values.surname = parts.surname;
    m_values.patronymic = parts.patronymic;
    m_values.email = employee.email;
    m_values.phone = employee.phone;
    m_values.position = employee.position;
    m_values.address = employee.address;
    m_values.role = employee.role;
    m_values.departmentId = employee.department ? employee.department->id : QString();
    // The snapshot must follow the last loaded field, or modified() would be true right after
    // opening.
    m_startValues = m_values;
    emit modeChanged();
    emit changed();
    emit departmentsChanged();
}

void EmployeeForm::setName(const QString& text) {
    m_values.name = text;
    m_nameError = !validateName(text);
    emit changed();
}

void EmployeeForm::setSurname(const QString& text) {
    m_values.surname = text;
    m_surnameError = !validateName(text);
    emit changed();
}

void EmployeeForm::setPatronymic(const QString& text) {
    m_values.patronymic = text;
    m_patronymicError = !validateName(text);
    emit changed();
}

void EmployeeForm::setEmail(const QString& text) {
    m_values.email = text;
    m_emailError = !validateEmail(text);
    emit changed();
}

void EmployeeForm::setPosition(const QString& text) {
    m_values.position = text;
    m_positionError = !validatePosition(text);
    emit changed();
}

void EmployeeForm::setAddress(const QString& text) {
    m_values.address = text;
    emit changed();
}

void EmployeeForm::setPassword(const QString& text) {
    m_values.password = text;
    m_passwordError = !validatePassword(text);
    emit changed();
}

void EmployeeForm::setPasswordShown(bool shown) {
    if (m_passwordShown != shown) {
        m_passwordShown = shown;
        emit changed();
    }
}

void EmployeeForm::editPhone(const QString& text, bool backspace) {
    m_values.phone = maskPhoneEdit(text, backspace);
    emit changed();
}

void EmployeeForm::generatePassword() {
    // The qualified name reaches the free function; unqualified, the call would find this method.
    // Going through setPassword() also updates the error flag and signals the change.
    setPassword(veltan::people::generatePassword());
}

QString EmployeeForm::initial() const {
    return m_values.name.isEmpty() ? QStringLiteral("?") : firstCharacter(m_values.name);
}

bool EmployeeForm::canSave() const {
    // Emptiness is tested apart from the flags because reset() clears them: a new form has no
    // errors yet must not be savable. The password counts in create mode alone.
    if (m_values.name.isEmpty() || m_values.surname.isEmpty() || m_values.position.isEmpty() ||
        m_values.email.isEmpty() || (m_creating && m_values.password.isEmpty())) {
        return false;
    }
    return !(m_nameError || m_surnameError || m_positionError || m_emailError ||
             (m_creating && m_passwordError));
}

void EmployeeForm::setRole(const QString& code) {
    m_values.role = code;
    emit changed();
}

QString EmployeeForm::roleLabel() const {
    return roleTitle(roleOf(m_values.role));
}

void EmployeeForm::setDepartmentId(const QString& id) {
    m_values.departmentId = id;
    // Two signals, since departmentId is bound to changed and departmentLabel to
    // departmentsChanged.
    emit changed();
    emit departmentsChanged();
}

QString EmployeeForm::departmentLabel() const {
    const QString& id = m_values.departmentId;
    // An id the list does not contain shows as no department, but it stays in the values and is
    // still handed out.
    if (m_departments && !id.isEmpty() && m_departments->indexOf(id) >= 0) {
        return m_departments->nameOf(id);
    }
    return noDepartmentText;
}

EmployeeFormValues EmployeeForm::values() const {
    EmployeeFormValues values = m_values;
    if (!m_creating) {
        values.password.clear();
    }
    return values;
}

} // namespace veltan::people
