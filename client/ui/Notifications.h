#pragma once

#include "QmlInstance.h"

#include <QAbstractListModel>
#include <QJSValue>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace veltan::shell {
class Scheduler;
}

namespace veltan::ui {

// The shown notifications, newest first, at most three. Each one leaves 3000 ms after its own
// notify(), whatever happens meanwhile; a fourth one pushes the oldest out at once.
class Notifications : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int maxShown = 3;
    static constexpr int lifetimeMs = 3000;

    enum Role { IdRole = Qt::UserRole + 1, TypeRole, MessageRole, HasActionRole };

    explicit Notifications(veltan::shell::Scheduler* scheduler, QObject* parent = nullptr);
    ~Notifications() override;

    static Notifications* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<Notifications>::create(qml, js);
    }

    // type is "success" or anything else (drawn as an error).
    void notify(const QString& type, const QString& message,
                std::function<void()> clickAction = {});
    // From QML: notify(type, message, clickAction or null), or success(message) / error(message).
    Q_INVOKABLE void notify(const QString& type, const QString& message,
                            const QJSValue& clickAction);
    Q_INVOKABLE void success(const QString& message) { notify(QStringLiteral("success"), message); }
    Q_INVOKABLE void error(const QString& message) { notify(QStringLiteral("error"), message); }

    // Runs the click action of the notification with this id, if it is still shown and has one.
    Q_INVOKABLE void activate(int id);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Entry {
        int id;
        QString type;
        QString message;
        std::function<void()> clickAction;
    };
    void remove(int id);

    veltan::shell::Scheduler* m_scheduler;
    QList<Entry> m_entries;
    int m_lastId = 0;
};

} // namespace veltan::ui
