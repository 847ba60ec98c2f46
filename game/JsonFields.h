#pragma once

// Tolerant readers for JSON members received from the server: a member that
// is missing or of the wrong type reads as the given default, never as an
// error.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

#include <coinche/json_integer.h>

namespace jsonfield {

// A JSON number holding a whole value that fits in a signed 32-bit integer.
inline int toInt(const QJsonValue &value, int fallback = 0)
{
    return coinche::wire::wholeInt(value).value_or(fallback);
}

inline bool toBool(const QJsonValue &value, bool fallback = false)
{
    return value.isBool() ? value.toBool() : fallback;
}

inline QString toString(const QJsonValue &value, const QString &fallback = QString())
{
    return value.isString() ? value.toString() : fallback;
}

// An object handed over from QML or a signal: a JSON object or value, or a
// map; anything else reads as empty.
inline QJsonObject objectOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QJsonObject:
        return value.toJsonObject();
    case QMetaType::QVariantMap:
        return QJsonObject::fromVariantMap(value.toMap());
    case QMetaType::QJsonValue:
        return value.toJsonValue().toObject();
    default:
        return {};
    }
}

inline int readInt(const QJsonObject &object, QLatin1String key, int fallback = 0)
{
    return toInt(object.value(key), fallback);
}

inline bool readBool(const QJsonObject &object, QLatin1String key, bool fallback = false)
{
    return toBool(object.value(key), fallback);
}

inline QString readString(const QJsonObject &object, QLatin1String key,
                          const QString &fallback = QString())
{
    return toString(object.value(key), fallback);
}

inline QJsonArray readArray(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toArray();
}

inline QJsonObject readObject(const QJsonObject &object, QLatin1String key)
{
    return object.value(key).toObject();
}

} // namespace jsonfield
