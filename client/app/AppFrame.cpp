/*
 * Builds the long-lived objects behind the window and publishes them to QML. The constructor
 * creates them in member order, because later ones take pointers to earlier ones, and then sets
 * each QML-visible one as its type's QmlInstance. Signing in, tray and notifications all meet
 * here: portal access, the desktop integration and the page guard share one scheduler, navigator
 * or notification list. The static functions need no frame, while attach() prepares the engine
 * that loads the pages.
 */
#include "AppFrame.h"

#include "DepartmentList.h"
#include "DesktopIntegration.h"
#include "DesktopSettings.h"
#include "DropdownHub.h"
#include "FileSections.h"
#include "IconImageProvider.h"
#include "LinkHandler.h"
#include "Notifications.h"
#include "OrgSections.h"
#include "PageGuard.h"
#include "PageNavigator.h"
#include "PeopleSections.h"
#include "PortalAccess.h"
#include "PublicationSections.h"
#include "Scheduler.h"
#include "SearchSections.h"
#include "SectionRegistry.h"
#include "ShellOperations.h"
#include "WorkspaceSections.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QResource>
#include <QSettings>
#include <QtQml/QQmlExtensionPlugin>

using namespace veltan::ui;
using namespace veltan::session;
using namespace veltan::workspace;
using namespace veltan::org;

// Statically linked QML plugins need this reference, otherwise the linker may drop them and their
// imports fail at run time.
Q_IMPORT_QML_PLUGIN(Veltan_PeoplePlugin)
Q_IMPORT_QML_PLUGIN(Veltan_OrgPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_FilesPlugin)
Q_IMPORT_QML_PLUGIN(Veltan_SearchPlugin)

namespace veltan::app {

using namespace veltan::shell;

namespace {

// A frame given its own settings file keeps the desktop settings and the autostart entry beside
// it; otherwise they are the user's own.
DesktopSettings::Options desktopOptions(AppFrame::Options& options) {
    // Takes the options by reference because it moves the desktop store out of them. The access
    // settings are only read here and stay in place for portal access.
    DesktopSettings::Options desktop;
    desktop.settings = std::move(options.desktopSettings);
    desktop.autostartFolder = options.autostartFolder;
    if (options.access.settings) {
        const QString file = options.access.settings->fileName();
        if (!desktop.settings) {
            // Opens a second QSettings on the same file, so each owner has its own object;
            // QSettings objects on one file in one process see each other's changes.
            desktop.settings = std::make_unique<QSettings>(file, options.access.settings->format());
        }
        // An explicit folder wins. With settings in /tmp/t/app.ini and no folder given, the entry
        // goes to /tmp/t/autostart.
        if (desktop.autostartFolder.isEmpty()) {
            desktop.autostartFolder = QFileInfo(file).dir().filePath(QStringLiteral("autostart"));
        }
    }
    return desktop;
}

} // namespace

// Initialisers run in the order of the member declarations, so moving a member in the header can
// hand a null or unset pointer to a later one. The options are consumed piece by piece: the access
// part is moved only after desktopOptions() has read its settings.
AppFrame::AppFrame(Options options, QObject* parent)
    : QObject(parent), m_desktopSettings(new DesktopSettings(desktopOptions(options), this)),
      m_scheduler(options.scheduler ? std::move(options.scheduler)
                                    : std::make_unique<QtScheduler>()),
      m_shell(options.opener
                  ? new ShellOperations(std::move(options.opener), options.downloadsFolder, this)
                  : new ShellOperations(this)),
      m_links(new LinkHandler(m_shell, this)), m_navigator(new PageNavigator(this)),
      m_notifications(new Notifications(m_scheduler.get(), this)),
      m_guard(new PageGuard([this](const QString& hint) { m_notifications->success(hint); }, this)),
      m_access(new PortalAccess(m_scheduler.get(), m_notifications, m_navigator,
                                std::move(options.access), this)),
      m_dropdowns(new DropdownHub(this)), m_sections(std::make_unique<SectionRegistry>()),
      m_departments(new DepartmentList(&m_access->queries(), this)),
      m_desktop(new DesktopIntegration(m_desktopSettings, &m_access->queries(), m_navigator,
                                       m_scheduler.get(), m_notifications, this)) {
    QmlInstance<DesktopSettings>::set(m_desktopSettings);
    QmlInstance<DesktopIntegration>::set(m_desktop);
    QmlInstance<ShellOperations>::set(m_shell);
    QmlInstance<LinkHandler>::set(m_links);
    QmlInstance<PageNavigator>::set(m_navigator);
    QmlInstance<Notifications>::set(m_notifications);
    m_access->installQmlInstances();
    QmlInstance<DropdownHub>::set(m_dropdowns);
    // The registry is filled before it is published, so QML does not meet an empty one.
    registerSections(*m_sections);
    QmlInstance<SectionRegistry>::set(m_sections.get());
    QmlInstance<DepartmentList>::set(m_departments);
    // A filter on the application object sees events before their receivers do, which requires the
    // application to exist before the frame is built.
    qApp->installEventFilter(m_guard);
}

// The scheduler and the section registry are unique pointers and go before QObject deletes the
// children, so a child's destructor must not use either of them.
AppFrame::~AppFrame() {
    // A frame may outlive the application object (a test's fixture does); its filter went with it.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeEventFilter(m_guard);
    }
}

// The qualified names matter: a plain registerSections(sections) would find this member first and
// call itself without end.
void AppFrame::registerSections(SectionRegistry& sections) {
    veltan::workspace::registerSections(sections);
    veltan::search::registerSections(sections);
    veltan::people::registerSections(sections);
    veltan::org::registerSections(sections);
    veltan::publications::registerSections(sections);
    veltan::files::registerSections(sections);
}

bool AppFrame::loadFonts() {
    bool loaded = true;
    for (const char* weight : {"400", "500", "600", "700"}) {
        // The faces are read where the program keeps them; a font added by its resource path
        // would be copied to the heap once for the database and once more for each face.
        const QResource font(QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(weight)));
        // Compressed resource data would be packed bytes, not a font, so such a face counts as a
        // failure.
        const bool inPlace =
            font.isValid() && font.compressionAlgorithm() == QResource::NoCompression;
        // The old result is tested last, so one bad weight does not stop the others: if 400 fails,
        // 500 to 700 are still added and the answer stays false. fromRawData() copies nothing,
        // which works because the resource is compiled into the program.
        loaded = inPlace &&
                 QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
                     reinterpret_cast<const char*>(font.data()), qsizetype(font.size()))) >= 0 &&
                 loaded;
    }
    // Text that names no family still draws in the product's typeface at the base size.
    QFont base(QStringLiteral("Roboto"));
    // A pixel size, unlike a point size, does not vary with the screen's DPI. The default font is
    // set even when a weight failed to load.
    base.setPixelSize(14);
    QGuiApplication::setFont(base);
    return loaded;
}

void AppFrame::attach(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The engine takes ownership of the provider, so each engine needs a new one.
    engine.addImageProvider(QStringLiteral("icon"), new IconImageProvider);
}

} // namespace veltan::app
