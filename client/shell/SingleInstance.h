#pragma once

#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <memory>

namespace veltan::shell {

// One running copy per system user. The first start holds a lock and listens; a later start
// hands its arguments and working directory to it and ends. Both sit in one private per-user
// folder (see SingleInstance.cpp for why that one), however the copies were started.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Role { Primary, Secondary, Failed };

    // `key` names the folder of the lock and the channel, which is the user's own.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Decides the role. A secondary start has already handed over when this returns.
    Role start(const QStringList& arguments, const QString& workingDirectory);
    QString errorString() const { return m_error; }

signals:
    void handedOver(const QStringList& arguments, const QString& workingDirectory);

private:
    bool handOver(const QStringList& arguments, const QString& workingDirectory);
    void readHandOver(class QLocalSocket* socket);

    enum class Lock { Taken, Held, Failed };
    Lock takeLock();

    QString m_folder;
    QString m_channel;
#ifdef Q_OS_UNIX
    int m_lockFile = -1; // open for as long as this copy holds the lock
#else
    std::unique_ptr<class QLockFile> m_lock;
#endif
    QLocalServer m_server;
    QString m_error;
};

} // namespace veltan::shell
