#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

namespace veltan::shell {

// The D-Bus structures of a StatusNotifierItem and of its com.canonical.dbusmenu menu.

// One icon size: width, height and ARGB32 pixels in network byte order, "(iiay)".
struct TrayPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb;
};
using TrayPixmaps = QList<TrayPixmap>;

// "(sa(iiay)ss)": icon name, icon pixmaps, title, description.
struct TrayToolTip {
    QString iconName;
    TrayPixmaps pixmaps;
    QString title;
    QString description;
};

// "(ia{sv}av)": one menu item, its properties and its children (each a variant of this type).
struct TrayMenuItem {
    int id = 0;
    QVariantMap properties;
    QList<TrayMenuItem> children;
};

// "(ia{sv})": the properties of one item.
struct TrayMenuItemProperties {
    int id = 0;
    QVariantMap properties;
};
using TrayMenuItemPropertiesList = QList<TrayMenuItemProperties>;

QDBusArgument& operator<<(QDBusArgument& argument, const TrayPixmap& pixmap);
const QDBusArgument& operator>>(const QDBusArgument& argument, TrayPixmap& pixmap);
QDBusArgument& operator<<(QDBusArgument& argument, const TrayToolTip& tip);
const QDBusArgument& operator>>(const QDBusArgument& argument, TrayToolTip& tip);
QDBusArgument& operator<<(QDBusArgument& argument, const TrayMenuItem& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TrayMenuItem& item);
QDBusArgument& operator<<(QDBusArgument& argument, const TrayMenuItemProperties& item);
const QDBusArgument& operator>>(const QDBusArgument& argument, TrayMenuItemProperties& item);

// Once, before an object with these types is put on a bus or one is read from it.
void registerTrayTypes();

} // namespace veltan::shell

Q_DECLARE_METATYPE(veltan::shell::TrayPixmap)
Q_DECLARE_METATYPE(veltan::shell::TrayToolTip)
Q_DECLARE_METATYPE(veltan::shell::TrayMenuItem)
Q_DECLARE_METATYPE(veltan::shell::TrayMenuItemProperties)
