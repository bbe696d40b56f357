#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::workspace {

// Who holds the rights to the program, as the About screen names them. The values are settings of
// the build (the VELTAN_RIGHTS_* cache variables) and are shown unchanged.
class RightsHolder : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString ogrn READ ogrn CONSTANT)
    Q_PROPERTY(QString inn READ inn CONSTANT)
    Q_PROPERTY(QString kpp READ kpp CONSTANT)
    Q_PROPERTY(QString legalAddress READ legalAddress CONSTANT)
    Q_PROPERTY(QString phoneDisplay READ phoneDisplay CONSTANT)
    Q_PROPERTY(QString email READ email CONSTANT)
    Q_PROPERTY(QString website READ website CONSTANT)
    Q_PROPERTY(QString rightsLine READ rightsLine CONSTANT)
    Q_PROPERTY(QString legalNotice READ legalNotice CONSTANT)

public:
    using QObject::QObject;

    static QString name();
    static QString ogrn();
    static QString inn();
    static QString kpp();
    static QString legalAddress();
    static QString phoneDisplay();
    static QString phoneDial();
    static QString email();
    static QString website();
    static QString rightsLine();
    static QString legalNotice();

    // What the contacts open: "tel:" with only the plus sign and the digits of the dialling text,
    // "mailto:" with the address, and the web address as shown.
    static QString phoneAddress(const QString& dialText);
    static QString emailAddress(const QString& email);

    // Hand the contact to the system's opener; its answer is not shown.
    Q_INVOKABLE void openPhone() const;
    Q_INVOKABLE void openEmail() const;
    Q_INVOKABLE void openWebsite() const;
};

} // namespace veltan::workspace
