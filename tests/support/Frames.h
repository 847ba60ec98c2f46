#pragma once

// Protocol frames as the tests write them: a JSON object with its "type".

#include <QJsonObject>
#include <QString>

inline QJsonObject frame(const QString &type, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("type"), type);
    return fields;
}
