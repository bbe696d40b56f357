#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace veltan::ui {

// Picks which file chooser the user gets, best first: the desktop's own through the XDG desktop
// portal, the platform theme's dialog, and when neither can be shown our own (FileChooser.qml
// draws it on builtInNeeded). VELTAN_FILE_CHOOSER=portal|platform|builtin limits the choice to
// one kind (our own stays the last resort), for a desktop whose chooser misbehaves.
// Used by FileChooser.qml; screens use that.
class FileChooserLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title MEMBER m_title NOTIFY settingsChanged)
    Q_PROPERTY(QStringList nameFilters MEMBER m_nameFilters NOTIFY settingsChanged)
    Q_PROPERTY(bool multiple MEMBER m_multiple NOTIFY settingsChanged)
    // An outside chooser is up; opening again meanwhile does nothing.
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit FileChooserLauncher(QObject* parent = nullptr);
    ~FileChooserLauncher() override;

    bool running() const { return m_running; }

    // `from` gives the window the chooser belongs to.
    Q_INVOKABLE void open(QQuickItem* from);
    // Where a chooser starts: the folder of the last choice, else the home folder.
    Q_INVOKABLE QString startFolder() const;
    // Records a choice made in our own chooser.
    Q_INVOKABLE void remember(const QList<QUrl>& files);

signals:
    void settingsChanged();
    void runningChanged();
    void chosen(const QList<QUrl>& files);
    void cancelled();
    void builtInNeeded(const QString& folder);

private:
    void tryPlatform(QQuickItem* from);
    void finish();

    QString m_title;
    QStringList m_nameFilters;
    bool m_multiple = false;
    bool m_running = false;
    QString m_only;
    QPointer<QObject> m_outside;
};

} // namespace veltan::ui
