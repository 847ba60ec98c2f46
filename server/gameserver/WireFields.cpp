/*
 * Reads one typed member of a client message per call, converting nothing between types. A missing
 * key yields an undefined value, which fails the type test, so absent and wrongly typed members
 * both come back as nullopt.
 */
#include "WireFields.h"

#include <cmath>
#include <limits>

namespace wire {

std::optional<int> intField(const QJsonObject& message, const char* key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // Tested before the cast, which is undefined for a double out of int's range: 3.0 passes, 3.5
    // and 3e9 do not.
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(d);
}

std::optional<bool> boolField(const QJsonObject& message, const char* key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

std::optional<QString> stringField(const QJsonObject& message, const char* key)
{
    const QJsonValue value = message.value(QLatin1String(key));
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

QJsonObject error(const QString& text)
{
    return {{"type", "error"}, {"message", text}};
}

} // namespace wire
