#pragma once
// Strict readers for the members of client messages: a member of the wrong
// type is an error the server reports, not a value it guesses.
#include <QJsonObject>
#include <QString>

#include <optional>

namespace wire {

// A JSON number holding a whole value that fits in a signed 32-bit integer.
std::optional<int> intField(const QJsonObject& message, const char* key);
std::optional<bool> boolField(const QJsonObject& message, const char* key);
std::optional<QString> stringField(const QJsonObject& message, const char* key);

// {"type": "error", "message": text}
QJsonObject error(const QString& text);

} // namespace wire
