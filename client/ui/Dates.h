#pragma once

#include "DateFormats.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// The date formats for the screens, in the computer's time zone.
class Dates : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Read when the screen is drawn; nothing refreshes it later.
    Q_INVOKABLE QString today() const { return m_formats.today(QDateTime::currentDateTime()); }
    Q_INVOKABLE QString numericDate(const QString& portalDateTime) const {
        return m_formats.numericDate(portalDateTime);
    }
    Q_INVOKABLE QString longDate(const QString& portalDateTime) const {
        return m_formats.longDate(portalDateTime);
    }
    Q_INVOKABLE QString dateAndTime(const QString& portalDateTime) const {
        return m_formats.dateAndTime(portalDateTime);
    }

private:
    DateFormats m_formats;
};

} // namespace veltan::ui
