#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::shell {

// Which of the two pages the window frame shows: "/" (sign-in) or "/main" (workspace). Moving
// between them keeps the frame, so notifications, the session and cached answers survive.
class PageNavigator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString page READ page NOTIFY pageChanged)

public:
    static inline const QString signInPage = QStringLiteral("/");
    static inline const QString workspacePage = QStringLiteral("/main");

    explicit PageNavigator(QObject* parent) : QObject(parent) {}

    static PageNavigator* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<PageNavigator>::create(qml, js);
    }

    QString page() const { return m_page; }
    // Any other text shows the sign-in page, as an unknown address does.
    Q_INVOKABLE void go(const QString& page);

signals:
    void pageChanged();

private:
    QString m_page = signInPage;
};

} // namespace veltan::shell
