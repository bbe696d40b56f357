#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace veltan::shell {

// The operations that screens may ask of the desktop: hand an address or a path to the system's
// default handler, find the Downloads folder, and save bytes there. Refused calls open nothing.
class ShellOperations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Opener = std::function<bool(const QUrl&)>;

    struct SaveResult {
        QString path;  // where the bytes landed, empty on failure
        QString error; // empty on success
    };

    // The defaults use the desktop's handlers and the user's Downloads folder; tests inject both.
    explicit ShellOperations(QObject* parent);
    ShellOperations(Opener opener, QString downloadsFolder, QObject* parent = nullptr);

    static ShellOperations* create(QQmlEngine* qml, QJSEngine* js) {
        return QmlInstance<ShellOperations>::create(qml, js);
    }

    // Each returns an empty text on success or the reason of the refusal or failure.
    Q_INVOKABLE QString openAddress(const QString& address);
    Q_INVOKABLE QString openPath(const QString& path);
    Q_INVOKABLE QString downloadsFolder() const;

    SaveResult saveToDownloads(const QString& requestedName, const QByteArray& bytes) const;
    // QML form of saveToDownloads: {"path": …, "error": …}.
    Q_INVOKABLE QVariantMap saveBytesToDownloads(const QString& requestedName,
                                                 const QByteArray& bytes) const;

private:
    Opener m_opener;
    QString m_downloadsFolder;
};

} // namespace veltan::shell
