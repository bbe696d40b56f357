#pragma once

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

namespace veltan::ui {

// The desktop's own file chooser through the XDG desktop portal (org.freedesktop.portal.FileChooser
// on the session bus): the desktop shows it in its own process, so it works the same in a
// sandbox and needs nothing of ours. Used once: after start() returned true exactly one of
// chosen, cancelled or failed follows.
class PortalFileChooser : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString title;
        QStringList nameFilters; // "Изображения (*.png *.jpg)"
        bool multiple = false;
        QString folder;       // where to start
        QString parentWindow; // "x11:<hex id>" or empty
    };

    explicit PortalFileChooser(QObject* parent = nullptr);

    // False at once when no session bus or no portal is there.
    bool start(const Options& options);

    // The OpenFile options as the portal reads them (for tests).
    static QVariantMap portalOptions(const Options& options, const QString& handleToken);

signals:
    void chosen(const QList<QUrl>& files);
    void cancelled();
    // The portal refused or broke off: another chooser should be shown instead.
    void failed();

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    void listenAt(const QString& handlePath);
    QString m_handlePath;
    bool m_done = false;
};

} // namespace veltan::ui
