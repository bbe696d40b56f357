/*
 * Runs one file choice at a time, falling from the portal to the platform dialog to the built-in
 * chooser. A step is passed over when m_only rules it out or its start() returns false; the portal
 * can also fail later, through its signal. m_outside tracks the current outside chooser, and
 * m_running blocks a second open() until finish() or the built-in fallback clears it.
 */
#include "FileChooserLauncher.h"

#include "FolderBrowser.h"
#include "PlatformFileChooser.h"
#include "PortalFileChooser.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickItem>
#include <QQuickWindow>

namespace veltan::ui {

Q_LOGGING_CATEGORY(chooserLog, "veltan.ui.chooser")

namespace {

// How the desktop portal names our window, so it can put its chooser over it (X11 only; the
// portal copes without one).
QString portalParent(QWindow* window) {
    if (window && QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The window id is written in hexadecimal without a prefix: id 42 gives "x11:2a".
        return QStringLiteral("x11:%1").arg(window->winId(), 0, 16);
    }
    return {};
}

} // namespace

FileChooserLauncher::FileChooserLauncher(QObject* parent)
    : QObject(parent), m_only(qEnvironmentVariable("VELTAN_FILE_CHOOSER").trimmed().toLower()) {}

FileChooserLauncher::~FileChooserLauncher() {
    // Ends an outside chooser while this object's members still exist, before QObject would delete
    // its children.
    delete m_outside;
}

QString FileChooserLauncher::startFolder() const {
    return FolderBrowser::startFolder();
}

void FileChooserLauncher::remember(const QList<QUrl>& files) {
    // The first file alone decides the folder; an empty list or a URL that isn't local leaves the
    // remembered one as it was.
    if (!files.isEmpty() && files.first().isLocalFile()) {
        FolderBrowser::rememberFolder(QFileInfo(files.first().toLocalFile()).absolutePath());
    }
}

void FileChooserLauncher::open(QQuickItem* from) {
    if (m_running) {
        return;
    }
    m_running = true;
    emit runningChanged();
    // An empty m_only allows both outside choosers. Any value other than "portal" or "platform",
    // "builtin" among them, skips both.
    if (m_only.isEmpty() || m_only == QLatin1String("portal")) {
        auto* portal = new PortalFileChooser(this);
        m_outside = portal;
        connect(portal, &PortalFileChooser::chosen, this, [this](const QList<QUrl>& files) {
            remember(files);
            // Finishing before the signal lets a handler of `chosen` call open() again at once, as
            // m_running is already false.
            finish();
            emit chosen(files);
        });
        connect(portal, &PortalFileChooser::cancelled, this, [this] {
            finish();
            emit cancelled();
        });
        // The portal can fail long after open() has returned. If the item is gone by then, the
        // pointer is null and the platform dialog starts without a window.
        QPointer<QQuickItem> item(from);
        connect(portal, &PortalFileChooser::failed, this, [this, item] {
            // The portal is still emitting `failed` here, so it may only be deleted later.
            m_outside->deleteLater();
            tryPlatform(item);
        });
        if (portal->start({m_title, m_nameFilters, m_multiple, startFolder(),
                           portalParent(from ? from->window() : nullptr)})) {
            return;
        }
        delete portal;
    }
    tryPlatform(from);
}

void FileChooserLauncher::tryPlatform(QQuickItem* from) {
    if (m_only.isEmpty() || m_only == QLatin1String("platform")) {
        auto* platform = new PlatformFileChooser(this);
        m_outside = platform;
        connect(platform, &PlatformFileChooser::chosen, this, [this](const QList<QUrl>& files) {
            remember(files);
            finish();
            emit chosen(files);
        });
        connect(platform, &PlatformFileChooser::cancelled, this, [this] {
            finish();
            emit cancelled();
        });
        if (platform->start({m_title, m_nameFilters, m_multiple, startFolder(),
                             from ? from->window() : nullptr})) {
            return;
        }
        delete platform;
    }
    qCInfo(chooserLog) << "no desktop file chooser; the client's own is shown";
    // The built-in chooser doesn't count as running, so the flag is cleared before it is asked
    // for.
    m_running = false;
    emit runningChanged();
    emit builtInNeeded(startFolder());
}

void FileChooserLauncher::finish() {
    if (m_outside) {
        m_outside->deleteLater();
    }
    m_running = false;
    emit runningChanged();
}

} // namespace veltan::ui
