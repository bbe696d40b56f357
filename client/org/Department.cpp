/*
 * Turns the portal's JSON into Department values without ever refusing an entry for its fields.
 * Single answers go through departmentFromJson(), which builds the head and the members with the
 * same personFromJson(). The two list readers call it for each object entry, one from a parsed
 * value and the other from raw bytes, so all three ways give equal departments for equal JSON.
 */
#include "Department.h"

#include "JsonListReader.h"
#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace veltan::session;

namespace veltan::org {

namespace {

QString text(const QJsonObject& object, QStringView field) {
    // A field of another type gives an empty string too: the number 42 under `name` reads as no
    // name.
    return object.value(field).toString();
}

DepartmentPerson personFromJson(const QJsonObject& account) {
    const QJsonObject profile = account.value(u"profile").toObject();
    DepartmentPerson person;
    person.id = portalText(account.value(u"id"));
    person.fullName = text(profile, u"fullName");
    person.position = text(profile, u"position");
    person.email = text(account, u"email");
    // The head's phone is read from the account; a portal that keeps it only in the profile (as
    // the employee answers do) still shows it.
    person.phone = text(account, u"phone");
    if (person.phone.isEmpty()) {
        person.phone = text(profile, u"phone");
    }
    return person;
}

} // namespace

Department departmentFromJson(const QJsonValue& value) {
    const QJsonObject object = value.toObject();
    Department department;
    department.id = portalText(object.value(u"id"));
    department.name = text(object, u"name");
    const QString leadId = portalText(object.value(u"leadId"));
    // An empty id stays unset, so hasHead-like checks on the optional never meet an engaged but
    // blank value.
    if (!leadId.isEmpty()) {
        department.leadId = leadId;
    }
    const QJsonValue lead = object.value(u"lead");
    // Without this check a null `lead` would become a person with five empty fields instead of
    // none.
    if (lead.isObject()) {
        department.lead = personFromJson(lead.toObject());
    }
    const QJsonArray employees = object.value(u"employees").toArray();
    department.employees.reserve(employees.size());
    for (const QJsonValue& employee : employees) {
        // Entries that are no objects add no blank member: [{…}, null, 5] gives one employee.
        if (employee.isObject()) {
            department.employees.append(personFromJson(employee.toObject()));
        }
    }
    return department;
}

QList<Department> departmentsFromJson(const QJsonValue& value) {
    const QJsonArray entries = value.toArray();
    QList<Department> departments;
    departments.reserve(entries.size());
    for (const QJsonValue& entry : entries) {
        if (entry.isObject()) {
            departments.append(departmentFromJson(entry));
        }
    }
    return departments;
}

std::optional<QList<Department>> readDepartmentList(const QByteArray& body) {
    QList<Department> departments;
    const bool isList = readJsonList(body, [&departments](const QJsonValue& entry) {
        if (entry.isObject()) {
            departments.append(departmentFromJson(entry));
        }
    });
    // Entries are appended while the bytes are being read, so a partly filled list is dropped here
    // when the reader reports no array.
    return isList ? std::optional(std::move(departments)) : std::nullopt;
}

} // namespace veltan::org
