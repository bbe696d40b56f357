#pragma once

#include "QmlInstance.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace veltan::session {

// Everything the portal told us about the signed-in user at sign-in, plus the two tokens.
struct SessionValues {
    QString id;
    QString profileId;
    QString email;
    QString role;
    QString fullName;
    QString accessToken;
    QString refreshToken;

    friend bool operator==(const SessionValues&, const SessionValues&) = default;
};

// Who is signed in, for the whole life of the window: both pages and every screen read the same
// record, and a screen showing a field is redrawn when that field changes. Empty at start and
// after logout(); the persisted keys are never touched from here.
class Session : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The user account's id (what a publication's authorId and a department's leadId refer to).
    Q_PROPERTY(QString id READ id NOTIFY idChanged)
    // The employee profile's id; empty when the account has no profile.
    Q_PROPERTY(QString profileId READ profileId NOTIFY profileIdChanged)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged)
    // "ADMIN", "MANAGER", "EMPLOYEE", … compared exactly.
    Q_PROPERTY(QString role READ role NOTIFY roleChanged)
    Q_PROPERTY(QString fullName READ fullName NOTIFY fullNameChanged)
    Q_PROPERTY(QString accessToken READ accessToken NOTIFY accessTokenChanged)
    Q_PROPERTY(QString refreshToken READ refreshToken NOTIFY refreshTokenChanged)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY accessTokenChanged)

public:
    // Deliberately not default-constructible: Qt 6.4 would then make QML build a second,
    // empty session of its own instead of asking create() for the frame's one.
    explicit Session(QObject* parent);

    static Session* create(QQmlEngine* qml, QJSEngine* js) {
        return veltan::shell::QmlInstance<Session>::create(qml, js);
    }

    QString id() const { return m_values.id; }
    QString profileId() const { return m_values.profileId; }
    QString email() const { return m_values.email; }
    QString role() const { return m_values.role; }
    QString fullName() const { return m_values.fullName; }
    QString accessToken() const { return m_values.accessToken; }
    QString refreshToken() const { return m_values.refreshToken; }
    bool signedIn() const { return !m_values.accessToken.isEmpty(); }
    const SessionValues& values() const { return m_values; }

    // Replaces all seven fields at once; a field left empty in `values` becomes empty.
    void login(const SessionValues& values);
    // Empties all seven fields.
    Q_INVOKABLE void logout();
    void setAccessToken(const QString& token);
    void setRefreshToken(const QString& token);

signals:
    void idChanged();
    void profileIdChanged();
    void emailChanged();
    void roleChanged();
    void fullNameChanged();
    void accessTokenChanged();
    void refreshTokenChanged();

private:
    SessionValues m_values;
};

} // namespace veltan::session
