/*
 * Asks the desktop portal over D-Bus to show its file chooser and turns the answer into one
 * signal. start() first makes sure the portal is running or can be started, then listens for the
 * Response signal, and only then sends OpenFile. The method reply brings just the path of a
 * request object; the user's choice comes later as Response on that path. Both can end the
 * request, and m_done, set by whichever does so first, keeps a second signal from going out.
 */
#include "PortalFileChooser.h"

#include "NameFilters.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QLoggingCategory>
#include <QRandomGenerator>

namespace veltan::ui {

Q_LOGGING_CATEGORY(portalChooserLog, "veltan.ui.chooser.portal")

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
// A call that the portal does not answer in this time (no back-end for the desktop) counts as
// failed, so the user gets our own chooser instead of nothing.
constexpr int callTimeoutMs = 10'000;

// One rule of a portal filter: (0, glob) or (1, MIME type).
struct PortalFilterRule {
    uint kind = 0;
    QString pattern;
};
// Sent as a name and an array of rules, D-Bus signature (sa(us)).
struct PortalFilter {
    QString name;
    QList<PortalFilterRule> rules;
};

} // namespace

namespace {

// The order of the fields written here makes the signature (us) that the portal expects: the
// unsigned kind, then the text. Reading must follow the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilterRule& rule) {
    argument.beginStructure();
    argument << rule.kind << rule.pattern;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilterRule& rule) {
    argument.beginStructure();
    argument >> rule.kind >> rule.pattern;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const PortalFilter& filter) {
    argument.beginStructure();
    argument << filter.name << filter.rules;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, PortalFilter& filter) {
    argument.beginStructure();
    argument >> filter.name >> filter.rules;
    argument.endStructure();
    return argument;
}

// QtDBus can put these types into a message only once they are registered, the lists as well as
// their elements. The static initializer does it once, however often portalOptions() is called.
void registerTypes() {
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalFilterRule>();
        qDBusRegisterMetaType<QList<PortalFilterRule>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<QList<PortalFilter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

// The path the portal will use for the request object, known before the call so no answer can
// come before we listen for it.
QString expectedHandlePath(const QDBusConnection& bus, const QString& token) {
    // The sender is the connection's unique bus name without its colon and with dots as
    // underscores: ":1.42" and the token "veltan7" give
    // /org/freedesktop/portal/desktop/request/1_42/veltan7.
    QString sender = bus.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0)
        .replace(QLatin1Char('.'), QLatin1Char('_'));
    return portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

} // namespace

PortalFileChooser::PortalFileChooser(QObject* parent) : QObject(parent) {}

QVariantMap PortalFileChooser::portalOptions(const Options& options, const QString& handleToken) {
    registerTypes();
    QVariantMap map{{QStringLiteral("handle_token"), handleToken},
                    {QStringLiteral("multiple"), options.multiple},
                    {QStringLiteral("modal"), true}};
    QList<PortalFilter> filters;
    for (const NameFilter& filter : parseNameFilters(options.nameFilters)) {
        // "Images (*.png *.jpg)" becomes the name "Images" with the rules (0, "*.png") and (0,
        // "*.jpg").
        PortalFilter portalFilter{filter.label, {}};
        for (const QString& pattern : filter.patterns) {
            portalFilter.rules.append({0, pattern});
        }
        // parseNameFilters() gives an empty list for a filter that accepts everything; the portal
        // has no such convention, so the rule * is written out.
        if (portalFilter.rules.isEmpty()) {
            portalFilter.rules.append({0, QStringLiteral("*")});
        }
        filters.append(portalFilter);
    }
    if (!filters.isEmpty()) {
        map.insert(QStringLiteral("filters"), QVariant::fromValue(filters));
        // The first filter is preselected, as the same value that stands in the list above.
        map.insert(QStringLiteral("current_filter"), QVariant::fromValue(filters.first()));
    }
    if (!options.folder.isEmpty()) {
        // A byte string with its terminating zero, as the portal wants file system paths.
        QByteArray folder = options.folder.toUtf8();
        // The zero that QByteArray keeps behind its data does not count in its size and would not
        // be sent. With this one, "/tmp" goes out as five bytes.
        folder.append('\0');
        map.insert(QStringLiteral("current_folder"), folder);
    }
    return map;
}

bool PortalFileChooser::start(const Options& options) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon) {
        return false;
    }
    const QDBusReply<bool> running = daemon->isServiceRegistered(portalService);
    // A portal that is not running may still be one the bus can start on demand, in which case the
    // OpenFile call below starts it. Only a name neither registered nor activatable means there is
    // no portal.
    if (!running.isValid() || !running.value()) {
        const QDBusReply<QStringList> activatable = bus.call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListActivatableNames")));
        if (!activatable.isValid() || !activatable.value().contains(portalService)) {
            return false;
        }
    }

    // Letters and digits only, as the token becomes an element of an object path; the random
    // number tells the requests of one connection apart.
    const QString token = QStringLiteral("veltan%1").arg(QRandomGenerator::global()->generate());
    listenAt(expectedHandlePath(bus, token));
    QDBusMessage call = QDBusMessage::createMethodCall(
        portalService, portalPath, QStringLiteral("org.freedesktop.portal.FileChooser"),
        QStringLiteral("OpenFile"));
    // The order of arguments is fixed by OpenFile: parent window, title, options. The token in the
    // options must be the one used for the path listened at above.
    call << options.parentWindow << options.title
         << QVariant::fromValue(portalOptions(options, token));
    // The timeout covers the reply with the request path, not the time the user spends choosing.
    // The call is asynchronous, so the interface keeps running meanwhile.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *w;
        if (reply.isError()) {
            qCInfo(portalChooserLog)
                << "the desktop portal gave no chooser:" << reply.error().name();
            // A Response may have settled the request before the error came. Setting m_done here
            // also makes onResponse() ignore one that comes afterwards.
            if (!m_done) {
                m_done = true;
                emit failed();
            }
            return;
        }
        // Older portals choose the path themselves.
        if (reply.value().path() != m_handlePath) {
            // Moves the subscription to the path the portal really uses; without this its Response
            // would never reach us.
            listenAt(reply.value().path());
        }
    });
    return true;
}

// Keeps one subscription at a time: the old path is dropped before the new one is stored, since
// disconnecting needs the old value. The slot is named as text, so a change to the name or
// parameters of onResponse() must be repeated in both calls, or the connection fails at run time
// only.
void PortalFileChooser::listenAt(const QString& handlePath) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!m_handlePath.isEmpty()) {
        bus.disconnect(portalService, m_handlePath,
                       QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                       this, SLOT(onResponse(uint, QVariantMap)));
    }
    m_handlePath = handlePath;
    bus.connect(portalService, m_handlePath, QStringLiteral("org.freedesktop.portal.Request"),
                QStringLiteral("Response"), this, SLOT(onResponse(uint, QVariantMap)));
}

void PortalFileChooser::onResponse(uint response, const QVariantMap& results) {
    if (m_done) {
        return;
    }
    m_done = true;
    // 0 is a choice made and 1 the user's cancel; any other code means that the dialog ended in
    // another way and is reported as failed.
    if (response == 1) {
        emit cancelled();
        return;
    }
    if (response != 0) {
        emit failed();
        return;
    }
    QList<QUrl> files;
    // A missing "uris" entry reads as an empty list. Addresses that are not local files are left
    // out, and if nothing remains the result is cancelled, so chosen always has at least one file.
    for (const QString& uri : results.value(QStringLiteral("uris")).toStringList()) {
        const QUrl url(uri);
        if (url.isLocalFile()) {
            files.append(url);
        }
    }
    if (files.isEmpty()) {
        emit cancelled();
    } else {
        emit chosen(files);
    }
}

} // namespace veltan::ui

Q_DECLARE_METATYPE(veltan::ui::PortalFilterRule)
Q_DECLARE_METATYPE(veltan::ui::PortalFilter)
Q_DECLARE_METATYPE(QList<veltan::ui::PortalFilter>)
