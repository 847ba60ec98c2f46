#pragma once
// Reading the members of a client request strictly: a member of the wrong
// type is reported to the sender, never guessed. Oversized texts are cut
// off here, before any other work is spent on them.
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace fields {

// Longest text member the server reads (a contact message).
constexpr int kMaxTextLength = 5000;

std::optional<QString> text(const QJsonObject& request, const char* key, int maxLength = 256);
std::optional<bool> boolean(const QJsonObject& request, const char* key);
std::optional<int> integer(const QJsonObject& request, const char* key);
std::optional<QStringList> textList(const QJsonObject& request, const char* key, int maxItems,
                                    int maxLength = 256);

QJsonObject failure(const QString& type, const QString& error);  // {"type", "error"}
QJsonObject error(const QString& message);                     // {"type":"error","message"}
QString invalidRequestText();

} // namespace fields
