/*
 * Builds a JSON object in two stages. Each add call appends its value's text to one shared buffer
 * and records the member's name with the offsets of that text; object() then sorts the records by
 * name and copies the slices out in that order. object() changes nothing in the builder, so it may
 * be called again, even after more members are added.
 */
#include "JsonText.h"

#include <algorithm>
#include <cstring>

void JsonText::begin(const char* name)
{
    if (values_.isEmpty()) values_.reserve(256);
    // Offsets are stored, not pointers, because the buffer may move as it grows; the caller sets
    // the end once the value is appended. The name is kept as a bare pointer, so it must stay
    // valid until object() has run.
    members_.append({name, values_.size(), 0});
}

JsonText& JsonText::add(const char* name, int value)
{
    begin(name);
    values_.append(QByteArray::number(value));
    members_.last().end = values_.size();
    return *this;
}

JsonText& JsonText::add(const char* name, bool value)
{
    begin(name);
    values_.append(value ? "true" : "false");
    members_.last().end = values_.size();
    return *this;
}

JsonText& JsonText::add(const char* name, const QString& value)
{
    begin(name);
    appendString(values_, value);
    members_.last().end = values_.size();
    return *this;
}

JsonText& JsonText::add(const char* name, const char* ascii)
{
    // The scan comes before begin(): text that needs escaping, or is not ASCII, goes to the
    // QString overload, which records the member itself.
    for (const char* c = ascii; *c; ++c)
        if (uchar(*c) < 0x20 || uchar(*c) >= 0x80 || *c == '"' || *c == '\\')
            return add(name, QString::fromLatin1(ascii));
    begin(name);
    values_.append('"').append(ascii).append('"');
    members_.last().end = values_.size();
    return *this;
}

JsonText& JsonText::addJson(const char* name, const QByteArray& json)
{
    // The bytes are copied unchecked, so they must be one complete JSON value.
    begin(name);
    values_.append(json);
    members_.last().end = values_.size();
    return *this;
}

QByteArray JsonText::object() const
{
    QVarLengthArray<const Member*, 16> order;
    qsizetype size = 2;
    for (const Member& member : members_) {
        order.append(&member);
        // The 4 covers two quotes, a colon and a comma. Adding b = 1 then a = true reserves 17
        // bytes for the 16 of {"a":true,"b":1}.
        size += qsizetype(std::strlen(member.name)) + 4 + (member.end - member.begin);
    }
    std::sort(order.begin(), order.end(),
              [](const Member* a, const Member* b) { return std::strcmp(a->name, b->name) < 0; });
    QByteArray out;
    out.reserve(size);
    out.append('{');
    for (const Member* member : order) {
        // Only the opening brace is there before the first member, so that one gets no comma.
        if (out.size() > 1) out.append(',');
        out.append('"').append(member->name).append("\":");
        out.append(values_.constData() + member->begin, member->end - member->begin);
    }
    out.append('}');
    return out;
}

QByteArray JsonText::array(const QList<QByteArray>& items)
{
    QByteArray out;
    out.append('[');
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) out.append(',');
        out.append(items[i]);
    }
    out.append(']');
    return out;
}

// As Qt writes strings: quotes, backslashes and control characters escaped
// (the usual short forms, \u00xx for the rest), anything else in UTF-8.
void JsonText::appendString(QByteArray& out, QStringView text)
{
    static const char kHex[] = "0123456789abcdef";
    // In UTF-8 the characters to escape are single bytes, never part of a
    // longer sequence.
    const QByteArray utf8 = text.toUtf8();
    out.append('"');
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const uchar c = uchar(utf8[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the run of plain bytes before this one in a single append; the escape follows,
        // and the next run starts after it.
        out.append(utf8.constData() + plainFrom, i - plainFrom);
        plainFrom = i + 1;
        out.append('\\');
        switch (c) {
        case '"': out.append('"'); break;
        case '\\': out.append('\\'); break;
        case '\b': out.append('b'); break;
        case '\f': out.append('f'); break;
        case '\n': out.append('n'); break;
        case '\r': out.append('r'); break;
        case '\t': out.append('t'); break;
        default: out.append("u00").append(kHex[c >> 4]).append(kHex[c & 0xf]);
        }
    }
    out.append(utf8.constData() + plainFrom, utf8.size() - plainFrom);
    out.append('"');
}
