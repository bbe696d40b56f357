#pragma once

#include "DateFormats.h"
#include "EditRights.h"
#include "Employee.h"
#include "QueryOwner.h"
#include "ScreenQuery.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {
class QueryCache;
}
namespace veltan::shell {
class ShellOperations;
}
namespace veltan::ui {
class Notifications;
}

namespace veltan::people {

// One employee read-only, as the details view and the personal-information view show it, with
// the business card. The record is given (the directory's own) or comes from GET /employees/{id}
// of the employee named by recordId ("Мой профиль", search).
//
//   EmployeeDetails { recordId: Session.profileId; viewerRole: Session.role; viewerId: Session.id }
class EmployeeDetails : public QObject, public veltan::session::QueryOwner {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // The employee whose record is fetched; empty: none is.
    Q_PROPERTY(QString recordId READ recordId WRITE setRecordId NOTIFY recordIdChanged)
    Q_PROPERTY(QString viewerRole READ viewerRole WRITE setViewerRole NOTIFY viewerChanged)
    Q_PROPERTY(QString viewerId READ viewerId WRITE setViewerId NOTIFY viewerChanged)
    Q_PROPERTY(bool hasRecord READ hasRecord NOTIFY recordChanged)
    Q_PROPERTY(QString employeeId READ employeeId NOTIFY recordChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY recordChanged)
    Q_PROPERTY(QString initials READ initials NOTIFY recordChanged)
    Q_PROPERTY(QString firstName READ firstName NOTIFY recordChanged)
    Q_PROPERTY(QString surname READ surname NOTIFY recordChanged)
    // The patronymic, phone and address, or "Не указано".
    Q_PROPERTY(QString patronymicText READ patronymicText NOTIFY recordChanged)
    Q_PROPERTY(QString phoneText READ phoneText NOTIFY recordChanged)
    Q_PROPERTY(QString addressText READ addressText NOTIFY recordChanged)
    Q_PROPERTY(QString email READ email NOTIFY recordChanged)
    Q_PROPERTY(QString position READ position NOTIFY recordChanged)
    // The department's name or "Не в отделе".
    Q_PROPERTY(QString departmentText READ departmentText NOTIFY recordChanged)
    // createdAt in the long date format.
    Q_PROPERTY(QString registeredText READ registeredText NOTIFY recordChanged)
    Q_PROPERTY(QString roleText READ roleText NOTIFY recordChanged)
    Q_PROPERTY(bool canEdit READ canEdit NOTIFY viewerChanged)
    Q_PROPERTY(bool canDelete READ canDelete NOTIFY viewerChanged)
    // The business card, byte for byte what the .vcf file and the QR code hold.
    Q_PROPERTY(QString cardText READ cardText NOTIFY recordChanged)

public:
    static inline const QString notGivenText = QStringLiteral("Не указано");
    static inline const QString savedText =
        QStringLiteral("Визитка сохранена в папку «Загрузки» — нажмите, чтобы открыть");
    static inline const QString saveFailedText = QStringLiteral("Не удалось сохранить визитку");

    // In QML the frame's cache, shell operations and notifications, and the computer's time zone.
    explicit EmployeeDetails(QObject* parent = nullptr);
    EmployeeDetails(veltan::session::QueryCache* queries, veltan::shell::ShellOperations* shell,
                    veltan::ui::Notifications* notifications, QTimeZone zone,
                    QObject* parent = nullptr);

    QString recordId() const { return m_recordId; }
    void setRecordId(const QString& employeeId);
    void setEmployee(const veltan::org::Employee& employee);
    // A record given directly (pictures, tests), as if the query brought it.
    Q_INVOKABLE void showAnswer(const QVariant& answer);
    void clear();
    const veltan::org::Employee& employee() const { return m_employee; }

    QString viewerRole() const { return veltan::session::roleCode(m_viewer.role); }
    void setViewerRole(const QString& role);
    QString viewerId() const { return m_viewer.id; }
    void setViewerId(const QString& id);

    bool hasRecord() const { return m_hasRecord; }
    QString employeeId() const { return m_employee.id; }
    QString fullName() const;
    QString initials() const;
    QString firstName() const;
    QString surname() const;
    QString patronymicText() const;
    QString phoneText() const;
    QString addressText() const;
    QString email() const;
    QString position() const;
    QString departmentText() const;
    QString registeredText() const;
    QString roleText() const;
    bool canEdit() const;
    bool canDelete() const;
    QString cardText() const;

    // "Сохранить визитку": the card into the Downloads folder as fullName + ".vcf" (a bare name
    // that never leaves the folder, never overwriting), then the notification whose click opens
    // the folder. A file that could not be written is reported as such.
    Q_INVOKABLE void saveCard();

signals:
    void recordIdChanged();
    void viewerChanged();
    void recordChanged();

private:
    void takeAnswer();

    QPointer<veltan::shell::ShellOperations> m_shell;
    QPointer<veltan::ui::Notifications> m_notifications;
    veltan::ui::DateFormats m_dates;
    QString m_recordId;
    veltan::session::ScreenQuery m_query;
    Viewer m_viewer;
    veltan::org::Employee m_employee;
    bool m_hasRecord = false;
};

} // namespace veltan::people
