/*
 * Puts a tray icon and its menu on D-Bus through two adaptors, one for each interface. QtDBus
 * answers property reads with the READ getters, turns incoming method calls into calls of the
 * public slots, and sends the adaptors' signals out on the bus. Both adaptors keep a pointer to
 * the same TrayIcon. The names of properties, slots and signals are the wire protocol, while the
 * getters' own names never leave the process.
 */
#pragma once

#include "TrayTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStringList>

namespace veltan::shell {

// QtDBus finds a slot by the names of its parameter types, which for our own types are their
// names with the namespace: they are spelled out in full here.

class TrayIcon;

// org.kde.StatusNotifierItem of a TrayIcon.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(veltan::shell::TrayPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(veltan::shell::TrayPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ iconName)
    Q_PROPERTY(veltan::shell::TrayPixmaps AttentionIconPixmap READ iconPixmap)
    Q_PROPERTY(veltan::shell::TrayToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)

public:
    explicit StatusNotifierItemAdaptor(TrayIcon* icon);

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const;
    QString title() const;
    QString status() const;
    int windowId() const { return 0; }
    // Read for AttentionIconName as well as IconName, so the icon looks the same when it asks for
    // attention; iconPixmap() is shared likewise.
    QString iconName() const;
    veltan::shell::TrayPixmaps iconPixmap() const;
    QString emptyText() const { return {}; }
    // An empty list rather than a missing property: a host that reads OverlayIconPixmap still gets
    // a value of the right D-Bus type.
    veltan::shell::TrayPixmaps noPixmaps() const { return {}; }
    veltan::shell::TrayToolTip toolTip() const;
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const;

public slots:
    void Activate(int x, int y);
    void SecondaryActivate(int x, int y);
    void ContextMenu(int x, int y);
    void Scroll(int delta, const QString& orientation);

signals:
    // These signals carry no value, so a host must read the property again after each; NewStatus
    // alone brings the new value with it.
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);

private:
    TrayIcon* m_icon;
};

// com.canonical.dbusmenu: the tray item's menu.
class TrayMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ menuStatus)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    TrayMenuAdaptor(QObject* menu, TrayIcon* icon);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString menuStatus() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public slots:
    // QtDBus sends the return value first and then the non-const reference parameters, so the
    // reply is the revision followed by `layout`. Swapping the two would change the reply's
    // signature.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   veltan::shell::TrayMenuItem& layout);
    veltan::shell::TrayMenuItemPropertiesList GetGroupProperties(const QList<int>& ids,
                                                                 const QStringList& propertyNames);
    // Returning QDBusVariant makes the reply a D-Bus variant, whatever type the property has.
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    bool AboutToShow(int id);

signals:
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    TrayIcon* m_icon;
};

} // namespace veltan::shell
