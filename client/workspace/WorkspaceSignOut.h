#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::workspace {

// The sidebar's "Выйти" for QML: signs out with the frame's persisted keys, session and page
// navigator.
class WorkspaceSignOut : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE void run() const;
};

} // namespace veltan::workspace
