#pragma once

#include <QJSValue>
#include <QJsonValue>
#include <QVariant>

namespace veltan::session {

// A value handed over from QML (a JS object or array) as JSON.
inline QJsonValue jsonOf(const QVariant& value) {
    const QVariant plain = value.metaType() == QMetaType::fromType<QJSValue>()
                               ? value.value<QJSValue>().toVariant()
                               : value;
    return QJsonValue::fromVariant(plain);
}

} // namespace veltan::session
