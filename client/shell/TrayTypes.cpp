/*
 * Converts the tray structures to and from D-Bus arguments and registers them with QtDBus. Each
 * pair of operators must handle the same fields in the same order, because that order is the wire
 * signature and no field names are sent. A menu item contains further items, so its operators
 * recurse through variants.
 */
#include "TrayTypes.h"

#include <QDBusMetaType>
#include <QDBusVariant>

namespace veltan::shell {

QDBusArgument& operator<<(QDBusArgument& argument, const TrayPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TrayPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TrayToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TrayToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.description;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TrayMenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named up front so that an item without children still writes a typed
    // empty array, "av".
    argument.beginArray(QMetaType::fromType<QDBusVariant>());
    for (const TrayMenuItem& child : item.children) {
        // A D-Bus signature can't contain itself, so each child travels inside a variant. An item
        // with two children writes its id, its properties and an array of two variants, each
        // holding a whole "(ia{sv}av)".
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TrayMenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    // Children are appended below, so a reused `item` would otherwise keep its old ones.
    item.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        const QVariant value = child.variant();
        // A structure inside a variant arrives from the bus as a still packed QDBusArgument, which
        // this same operator unpacks one level deeper. A variant that already holds a TrayMenuItem
        // takes the other branch.
        if (value.canConvert<QDBusArgument>()) {
            TrayMenuItem read;
            value.value<QDBusArgument>() >> read;
            item.children.append(read);
        } else {
            item.children.append(value.value<TrayMenuItem>());
        }
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const TrayMenuItemProperties& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, TrayMenuItemProperties& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

void registerTrayTypes() {
    // The static's initialiser runs once, even with several threads calling, so repeated calls
    // cost nothing.
    static const bool registered = [] {
        qDBusRegisterMetaType<TrayPixmap>();
        // A list is a type of its own to QtDBus and is registered besides its element type.
        qDBusRegisterMetaType<TrayPixmaps>();
        qDBusRegisterMetaType<TrayToolTip>();
        qDBusRegisterMetaType<TrayMenuItem>();
        qDBusRegisterMetaType<TrayMenuItemProperties>();
        qDBusRegisterMetaType<TrayMenuItemPropertiesList>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace veltan::shell
