/*
 * Publishes a tray item and its menu over D-Bus and draws the badge on the icon. TrayIcon holds
 * the shared state; the two adaptors only point to it and answer hosts from it. A new count leaves
 * as a Qt signal that the item adaptor turns into D-Bus signals, upon which a host reads the
 * properties again. Clicks come back through the adaptors as activated or quitRequested. Nothing
 * reaches the bus until start() runs, but setCount may be called earlier.
 */
#include "TrayIcon.h"

#include "AppInfo.h"
#include "TrayIconAdaptors.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QPainter>
#include <QtEndian>

namespace veltan::shell {

namespace {

const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// The cap keeps the text to three characters: 99 stays "99", 100 becomes "99+".
QString badgeText(int count) {
    return count > 99 ? QStringLiteral("99+") : QString::number(count);
}

// The icon at `size` px, with the count in a red disc at the lower right when there is one.
QImage drawIcon(const QImage& icon, int size, int count) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, size, size), icon);
    if (count > 0) {
        // At 22 px the disc is 13 px wide and starts at 9. One digit gets 9 px text (13 * 7 / 10);
        // longer text gets 6 px (13 * 5 / 10) to fit the same disc. The qMax below stops smaller
        // icons from going under 6 px.
        const int disc = size * 5 / 8;
        const QRectF badge(size - disc, size - disc, disc, disc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xE5, 0x38, 0x35));
        painter.drawEllipse(badge);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(qMax(6, disc * (count > 9 ? 5 : 7) / 10));
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, badgeText(count));
    }
    painter.end();
    return image;
}

// StatusNotifierItem wants ARGB32 in network byte order, so a little-endian machine swaps each
// pixel: 0xFFE53835 goes out as FF E5 38 35. The image must have 32-bit ARGB pixels, as drawIcon
// makes it. A 22 px icon takes 1936 bytes.
TrayPixmap toPixmap(const QImage& image) {
    TrayPixmap pixmap{image.width(), image.height(), {}};
    pixmap.argb.resize(qsizetype(image.width()) * image.height() * 4);
    auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            *out++ = qToBigEndian(line[x]);
        }
    }
    return pixmap;
}

TrayMenuItem menuItem(int id) {
    QVariantMap properties;
    if (id == TrayIcon::MenuSeparator) {
        properties.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else if (id == TrayIcon::MenuOpen) {
        properties.insert(QStringLiteral("label"), QStringLiteral("Открыть"));
    } else if (id == TrayIcon::MenuQuit) {
        properties.insert(QStringLiteral("label"), QStringLiteral("Выйти"));
    }
    return {id, properties, {}};
}

// Depth 0 gives the root without children; other values, including the -1 that dbusmenu uses for
// no limit, give all three items, as the menu has one level. A parent other than the root is a
// leaf, and an unknown id comes back with no properties.
TrayMenuItem menuLayout(int parentId, int depth) {
    if (parentId != TrayIcon::MenuRoot) {
        return menuItem(parentId);
    }
    TrayMenuItem root{
        TrayIcon::MenuRoot, {{QStringLiteral("children-display"), QStringLiteral("submenu")}}, {}};
    if (depth != 0) {
        for (int id : {TrayIcon::MenuOpen, TrayIcon::MenuSeparator, TrayIcon::MenuQuit}) {
            root.children.append(menuItem(id));
        }
    }
    return root;
}

// An empty name list asks for every property; names the item lacks are left out.
QVariantMap chosen(const QVariantMap& properties, const QStringList& names) {
    if (names.isEmpty()) {
        return properties;
    }
    QVariantMap picked;
    for (const QString& name : names) {
        if (properties.contains(name)) {
            picked.insert(name, properties.value(name));
        }
    }
    return picked;
}

} // namespace

// The process id keeps the bus name distinct between running copies: pid 4321 gives
// org.kde.StatusNotifierItem-4321-1.
TrayIcon::TrayIcon(QDBusConnection bus, QImage icon, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_icon(std::move(icon)),
      m_service(QStringLiteral("org.kde.StatusNotifierItem-%1-1")
                    .arg(QCoreApplication::applicationPid())) {
    registerTrayTypes();
}

TrayIcon::~TrayIcon() {
    if (m_started) {
        m_bus.unregisterObject(itemPath);
        m_bus.unregisterObject(menuPath);
        m_bus.unregisterService(m_service);
    }
}

void TrayIcon::start() {
    // A disconnected bus leaves m_started false, so a later call can still proceed, while a
    // repeated call cannot add the adaptors twice.
    if (m_started || !m_bus.isConnected()) {
        return;
    }
    m_started = true;
    new StatusNotifierItemAdaptor(this);
    // ExportAdaptors exposes every adaptor of an object, so the menu gets an object of its own to
    // keep its interface off the item's path.
    m_menu = new QObject(this);
    new TrayMenuAdaptor(m_menu, this);
    m_bus.registerObject(itemPath, this, QDBusConnection::ExportAdaptors);
    m_bus.registerObject(menuPath, m_menu, QDBusConnection::ExportAdaptors);
    m_bus.registerService(m_service);

    m_watcher = new QDBusServiceWatcher(watcherService, m_bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // An empty owner means the watcher left the bus. A restarted one does not know the
                // item, so it gets a fresh offer.
                if (newOwner.isEmpty()) {
                    setAvailable(false);
                } else {
                    offer();
                }
            });
    // The first offer comes last because a watcher may query the item at once, after its objects
    // and bus name were registered.
    offer();
}

void TrayIcon::offer() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(watcherService, watcherPath, watcherInterface,
                                       QStringLiteral("RegisterStatusNotifierItem"));
    call << m_service;
    // The call is asynchronous so that a slow watcher does not block the caller. With no watcher
    // it ends in an error and the item stays unavailable.
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        setAvailable(!w->isError());
    });
}

void TrayIcon::setAvailable(bool available) {
    if (m_available == available) {
        return;
    }
    m_available = available;
    emit availableChanged(available);
}

void TrayIcon::setCount(int count) {
    // Negative counts become 0. Signals go out after m_count is set, because listeners read the
    // new value back. Going from 0 to 3 emits iconChanged and statusChanged; from 3 to 5 only
    // iconChanged.
    count = qMax(0, count);
    if (m_count == count) {
        return;
    }
    const QString oldStatus = status();
    m_count = count;
    emit iconChanged();
    if (status() != oldStatus) {
        emit statusChanged(status());
    }
}

QString TrayIcon::status() const {
    return m_count > 0 ? QStringLiteral("NeedsAttention") : QStringLiteral("Active");
}

QString TrayIcon::toolTipText() const {
    return m_count > 0 ? QStringLiteral("Новых публикаций: %1").arg(m_count) : QString();
}

TrayPixmaps TrayIcon::pixmaps() const {
    TrayPixmaps pixmaps;
    if (m_icon.isNull()) {
        return pixmaps;
    }
    // Each size is drawn on its own, so the badge text is laid out for that size instead of being
    // scaled.
    for (int size : {22, 32, 48}) {
        pixmaps.append(toPixmap(drawIcon(m_icon, size, m_count)));
    }
    return pixmaps;
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(TrayIcon* icon)
    : QDBusAbstractAdaptor(icon), m_icon(icon) {
    setAutoRelaySignals(false);
    // The badge and the tooltip both depend on the count, so one change announces all three.
    connect(icon, &TrayIcon::iconChanged, this, [this] {
        emit NewIcon();
        emit NewAttentionIcon();
        emit NewToolTip();
    });
    connect(icon, &TrayIcon::statusChanged, this, &StatusNotifierItemAdaptor::NewStatus);
}

QString StatusNotifierItemAdaptor::id() const {
    return veltan::app::identifier;
}

QString StatusNotifierItemAdaptor::title() const {
    return veltan::app::productName;
}

QString StatusNotifierItemAdaptor::status() const {
    return m_icon->status();
}

QString StatusNotifierItemAdaptor::iconName() const {
    // With a count the drawn badge must show, so the theme's icon is not named then.
    return m_icon->count() > 0 ? QString() : veltan::app::identifier;
}

TrayPixmaps StatusNotifierItemAdaptor::iconPixmap() const {
    return m_icon->pixmaps();
}

TrayToolTip StatusNotifierItemAdaptor::toolTip() const {
    return {iconName(), {}, veltan::app::productName, m_icon->toolTipText()};
}

QDBusObjectPath StatusNotifierItemAdaptor::menu() const {
    return QDBusObjectPath(TrayIcon::menuPath);
}

void StatusNotifierItemAdaptor::Activate(int, int) {
    emit m_icon->activated();
}

void StatusNotifierItemAdaptor::SecondaryActivate(int, int) {
    emit m_icon->activated();
}

void StatusNotifierItemAdaptor::ContextMenu(int, int) {
    // Hosts that draw no dbusmenu ask for the menu this way; the window is what it offers.
    emit m_icon->activated();
}

void StatusNotifierItemAdaptor::Scroll(int, const QString&) {}

TrayMenuAdaptor::TrayMenuAdaptor(QObject* menu, TrayIcon* icon)
    : QDBusAbstractAdaptor(menu), m_icon(icon) {
    setAutoRelaySignals(false);
}

uint TrayMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                TrayMenuItem& layout) {
    layout = menuLayout(parentId, recursionDepth);
    layout.properties = chosen(layout.properties, propertyNames);
    for (TrayMenuItem& child : layout.children) {
        child.properties = chosen(child.properties, propertyNames);
    }
    // The layout stays the same while the program runs, so its revision is a constant.
    return 1;
}

TrayMenuItemPropertiesList TrayMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames) {
    TrayMenuItemPropertiesList list;
    for (int id : ids) {
        if (id >= TrayIcon::MenuRoot && id <= TrayIcon::MenuQuit) {
            list.append({id, chosen(menuLayout(id, 0).properties, propertyNames)});
        }
    }
    return list;
}

QDBusVariant TrayMenuAdaptor::GetProperty(int id, const QString& name) {
    // An unknown property yields an empty string, since D-Bus cannot carry an invalid variant.
    return QDBusVariant(menuLayout(id, 0).properties.value(name, QString()));
}

void TrayMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint) {
    // Hosts also report events such as hovering; only a click acts, and a click on the separator
    // matches neither case below.
    if (eventId != QLatin1String("clicked")) {
        return;
    }
    if (id == TrayIcon::MenuOpen) {
        emit m_icon->activated();
    } else if (id == TrayIcon::MenuQuit) {
        emit m_icon->quitRequested();
    }
}

bool TrayMenuAdaptor::AboutToShow(int) {
    // False tells the host that the layout it holds is still current.
    return false;
}

} // namespace veltan::shell
