/*
 * Each reader looks a member up and returns its value only if the type, and for texts and lists
 * the size, is accepted. Otherwise it returns nullopt, so a caller cannot tell a missing member
 * from a wrong one. The remaining functions build the replies that report such failures.
 */
#include "RequestFields.h"

#include <QJsonArray>

#include <coinche/json_integer.h>

namespace fields {

std::optional<QString> text(const QJsonObject& request, const char* key, int maxLength)
{
    const QJsonValue value = request.value(QLatin1String(key));
    // A missing key yields an undefined value, which fails this test too.
    if (!value.isString()) return std::nullopt;
    QString s = value.toString();
    // The limit is inclusive and counts UTF-16 units, not bytes.
    if (s.size() > maxLength) return std::nullopt;
    return s;
}

std::optional<bool> boolean(const QJsonObject& request, const char* key)
{
    const QJsonValue value = request.value(QLatin1String(key));
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

std::optional<int> integer(const QJsonObject& request, const char* key)
{
    return coinche::wire::wholeInt(request.value(QLatin1String(key)));
}

std::optional<QStringList> textList(const QJsonObject& request, const char* key, int maxItems,
                                    int maxLength)
{
    const QJsonValue value = request.value(QLatin1String(key));
    if (!value.isArray()) return std::nullopt;
    const QJsonArray array = value.toArray();
    // Checked before any item is read; an empty array passes and gives an empty list.
    if (array.size() > maxItems) return std::nullopt;
    QStringList out;
    for (const QJsonValue& item : array) {
        // One bad item rejects the whole list, so callers never get a partial one.
        if (!item.isString() || item.toString().size() > maxLength) return std::nullopt;
        out << item.toString();
    }
    return out;
}

QJsonObject failure(const QString& type, const QString& error)
{
    return {{"type", type}, {"error", error}};
}

QJsonObject error(const QString& message)
{
    return {{"type", "error"}, {"message", message}};
}

QString invalidRequestText()
{
    return QStringLiteral("Requête invalide");
}

} // namespace fields

