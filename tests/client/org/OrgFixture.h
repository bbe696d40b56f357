/*
 * Drives the application frame against a scripted portal and waits for the traffic between them to
 * end. A test usually signs in, acts through the frame or a form, calls settle and then looks at
 * the list or at the requests that were sent. The static builders write the JSON bodies, both for
 * the default answers and for records that a test makes itself.
 */
#pragma once

#include "AccessHarness.h"
#include "DepartmentList.h"
#include "PersistedKeys.h"
#include "Session.h"
#include "Waiting.h"

#include <QHash>
#include <QJsonDocument>
#include <QStringList>

// The frame over a network that answers as a small portal: GET /departments and /employees
// from `departments` and `employees`, any other request from `answers` by method and path
// ("DELETE /api/departments/2"), else 200 with "{}".
class OrgFixture {
public:
    OrgFixture() {
        harness.access().keys().setPortalUrl(QStringLiteral("http://portal.test"));
        // The responder reads the members at each request instead of copying them, so assigning
        // employees or answers in a test changes the answers that follow.
        harness.network().respond = [this](const TestNetwork::Sent& sent) {
            const QString path = sent.url.path();
            if (sent.method == "GET" && path == u"/api/departments") {
                return TestNetwork::json(200, departments);
            }
            if (sent.method == "GET" && path == u"/api/employees") {
                return TestNetwork::json(200, employees);
            }
            // The key has the /api prefix that the screens leave out when they set a path, and no
            // query, which path() does not include.
            return answers.value(QString::fromLatin1(sent.method) + u' ' + path,
                                 TestNetwork::json(200, "{}"));
        };
    }

    void signIn(const QString& role, const QString& id) {
        veltan::session::SessionValues values;
        values.id = id;
        values.role = role;
        values.accessToken = QStringLiteral("access");
        values.refreshToken = QStringLiteral("refresh");
        harness.access().session().login(values);
    }
    veltan::org::DepartmentList& list() { return harness.frame().departments(); }
    // An answer may queue further work for its receiver, so the event loop is turned once more
    // after the counts of sent and answered requests agree.
    void settle() {
        waitUntil([this] {
            return harness.network().answeredCount() == harness.network().sent().size();
        });
        QCoreApplication::processEvents();
    }
    QStringList names() {
        QStringList shown;
        for (const veltan::org::Department& department : list().departments()) {
            shown << department.name;
        }
        return shown;
    }

    // {"id":…,"name":…,"leadId":…,"lead":…,"employees":[…]} with accounts "u<N>".
    static QByteArray department(const QString& id, const QString& name, const QString& lead,
                                 const QStringList& members) {
        QStringList employees;
        for (const QString& member : members) {
            employees << account(member);
        }
        // An empty lead gives null for both leadId and lead; "u1" gives the quoted id and the
        // whole account. The values are inserted without JSON escaping, so they must hold no
        // quotes or backslashes.
        return QStringLiteral(R"({"id":"%1","name":"%2","leadId":%3,"lead":%4,"employees":[%5]})")
            .arg(id, name, lead.isEmpty() ? QStringLiteral("null") : QLatin1Char('"') + lead + u'"',
                 lead.isEmpty() ? QStringLiteral("null") : account(lead), employees.join(u','))
            .toUtf8();
    }
    static QString account(const QString& id) {
        return QStringLiteral(
                   R"({"id":"%1","email":"%1@veltan.ru","phone":"","profile":{"fullName":"Сотрудник %1","position":"Должность %1"}})")
            .arg(id);
    }
    // GET /employees entries e1…eN with accounts u1…uN.
    static QByteArray employeeList(int count) {
        QStringList entries;
        for (int n = 1; n <= count; ++n) {
            // The first arg fills each %1 with the number, and the next takes the marker left, %2.
            // Odd numbers give "Иванов 1", even ones "петров 2" with a small letter, which shows
            // whether initials are upper-cased.
            entries
                << QStringLiteral(
                       R"({"id":"e%1","fullName":"%2 %1","position":"Должность","user":{"id":"u%1"}})")
                       .arg(n)
                       .arg(n % 2 ? QStringLiteral("Иванов") : QStringLiteral("петров"));
        }
        return '[' + entries.join(u',').toUtf8() + ']';
    }

    AccessHarness harness;
    // Three shapes of department: the head also listed as a member, the head outside the members,
    // and neither head nor members.
    QByteArray departments = '[' + department("1", "Продажи", "u1", {"u1", "u2"}) + ',' +
                             department("2", "Склад", "u3", {"u4"}) + ',' +
                             department("3", "Офис", "", {}) + ']';
    QByteArray employees = employeeList(9);
    QHash<QString, TestNetwork::Answer> answers;
};
