#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace veltan::shell {

class ShellOperations;

// The one place every view of portal content sends its link clicks to.
class LinkHandler : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit LinkHandler(ShellOperations* shell, QObject* parent = nullptr);

    static LinkHandler* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<LinkHandler>::create(qml, js);
    }

    // True when the click was handled here (the view must not act on it itself).
    Q_INVOKABLE bool handleClick(const QString& href, const QString& target, int button,
                                 int modifiers);

private:
    ShellOperations* m_shell;
};

} // namespace veltan::shell
