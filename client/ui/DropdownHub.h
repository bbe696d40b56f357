#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::ui {

// The window-wide exchange that keeps at most one drop-down list open: a selector that opens
// announces itself, and every other open one closes. One hub serves the whole window.
class DropdownHub : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // No default constructor: QML would then make its own hub instead of using the frame's.
    explicit DropdownHub(QObject* parent) : QObject(parent) {}

    static DropdownHub* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<DropdownHub>::create(qml, js);
    }

    // "dropdown-1", "dropdown-2", …: one per selector, never reused.
    Q_INVOKABLE QString nextIdentifier();
    // Sent by a selector just before its list opens.
    Q_INVOKABLE void announceOpened(const QString& identifier);

signals:
    // "dropdown-opened"
    void opened(const QString& identifier);

private:
    int m_lastNumber = 0;
};

} // namespace veltan::ui
