/*
 * Reads the GET /employees answer into EmployeeOption values, either as a plain list or as a
 * shared read-only one.
 */
#include "EmployeeOption.h"

#include "PortalJson.h"

#include <QJsonArray>
#include <QJsonObject>

QList<EmployeeOption> employeeOptionsFromJson(const QJsonValue& answer) {
    const QJsonArray entries = answer.toArray();
    QList<EmployeeOption> options;
    options.reserve(entries.size());
    for (const QJsonValue& value : entries) {
        if (!value.isObject()) {
            continue;
        }
        const QJsonObject entry = value.toObject();
        options.append({portalText(entry.value(u"id")),
                        portalText(entry.value(u"user").toObject().value(u"id")),
                        entry.value(u"fullName").toString(), entry.value(u"position").toString()});
    }
    return options;
}

std::shared_ptr<const QList<EmployeeOption>> employeeOptionsOf(const QJsonValue& answer) {
    // Copies of the pointer share one constant list, so no holder can change it for the others.
    return std::make_shared<const QList<EmployeeOption>>(employeeOptionsFromJson(answer));
}
