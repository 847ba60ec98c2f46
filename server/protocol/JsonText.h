#pragma once
// Compact JSON text written straight from the values, for the messages the
// server sends most (a turn, a card played): the bytes
// QJsonDocument::toJson(Compact) makes of the same object (members in the
// order of their names, the same escapes), without building a QJsonObject
// and its CBOR form first, which cost more than the rest of a move.
// Member names are plain ASCII and given once each.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVarLengthArray>

class JsonText {
public:
    JsonText& add(const char* name, int value);
    JsonText& add(const char* name, bool value);
    JsonText& add(const char* name, const QString& value);
    JsonText& add(const char* name, const char* ascii);  // without it a literal would be a bool
    // A value that is JSON text already (an object or an array).
    JsonText& addJson(const char* name, const QByteArray& json);
    JsonText& add(const char* name, const QByteArray&) = delete;  // text or JSON? say which

    QByteArray object() const;
    static QByteArray array(const QList<QByteArray>& items);
    // `text` as a JSON string, quotes included.
    static void appendString(QByteArray& out, QStringView text);

private:
    struct Member {
        const char* name;
        qsizetype begin;
        qsizetype end;
    };
    void begin(const char* name);

    QByteArray values_;
    QVarLengthArray<Member, 16> members_;
};
