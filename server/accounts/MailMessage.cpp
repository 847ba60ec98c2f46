#include "MailMessage.h"

#include <QDateTime>
#include <QUuid>

namespace {

// Header values never carry a line break, whatever they were built from.
QString singleLine(QString value)
{
    value.replace(QLatin1Char('\r'), QLatin1Char(' '));
    value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return value;
}

QByteArray encodedWord(const QString& text)
{
    return "=?UTF-8?B?" + singleLine(text).toUtf8().toBase64() + "?=";
}

QByteArray wrappedBase64(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    for (int i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    return out;
}

} // namespace

QByteArray MailMessage::render(const QString& from, qint64 nowMs) const
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC);
    QByteArray out;
    out += "From: " + singleLine(from).toUtf8() + "\r\n";
    out += "To: " + singleLine(to).toUtf8() + "\r\n";
    if (!replyTo.isEmpty()) out += "Reply-To: " + singleLine(replyTo).toUtf8() + "\r\n";
    out += "Subject: " + encodedWord(subject) + "\r\n";
    out += "Date: " + when.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@coinche>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: base64\r\n\r\n";
    out += wrappedBase64(body.toUtf8());
    return out;
}
