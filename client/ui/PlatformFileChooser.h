#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

class QPlatformFileDialogHelper;
class QWindow;

namespace veltan::ui {

// The file dialog of the platform theme (Windows', macOS', or a desktop theme's), where the
// platform offers one. Used once: after start() returned true exactly one of chosen or
// cancelled follows.
class PlatformFileChooser : public QObject {
    Q_OBJECT

public:
    struct Options {
        QString title;
        QStringList nameFilters;
        bool multiple = false;
        QString folder;
        QWindow* window = nullptr;
    };

    explicit PlatformFileChooser(QObject* parent = nullptr);
    ~PlatformFileChooser() override;

    // False at once when the platform has no dialog of its own.
    bool start(const Options& options);

signals:
    void chosen(const QList<QUrl>& files);
    void cancelled();

private:
    QPlatformFileDialogHelper* m_helper = nullptr;
};

} // namespace veltan::ui
