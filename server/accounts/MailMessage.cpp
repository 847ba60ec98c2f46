/*
 * Turns a MailMessage into the bytes of a complete mail: headers, an empty line, then the encoded
 * body. Header values pass through singleLine, so text holding a line break cannot start a header
 * of its own. The subject is sent as Base64 and the body as quoted-printable, which leaves both in
 * plain ASCII.
 */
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

// Quoted-printable keeps a plain ASCII body readable as it is (a developer
// reads the codes in the outbox files) and safe for any relay.
QByteArray quotedPrintable(const QByteArray& utf8)
{
    QByteArray out;
    int lineLength = 0;
    auto put = [&](const QByteArray& piece) {
        // Encoded lines may hold 76 characters, and the soft break's "=" takes one of them. Pieces
        // are never split: with 74 used, "=C3" would reach 77, so it moves to the next line.
        if (lineLength + piece.size() > 75) {
            out += "=\r\n";
            lineLength = 0;
        }
        out += piece;
        lineLength += int(piece.size());
    };
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            out += "\r\n";
            lineLength = 0;
        } else if (c == '\r') {
            // Dropped because the newline branch writes its own CR, so "\r\n" and "\n" give the
            // same output.
            continue;
        } else if ((c == ' ' || c == '\t') && (i + 1 == utf8.size() || utf8[i + 1] == '\n')) {
            // Mail systems may strip blanks at a line's end, so a space there becomes "=20" and a
            // tab "=09".
            put(QByteArray("=") + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
        } else if ((c >= 33 && c <= 126 && c != '=') || c == ' ' || c == '\t') {
            put(QByteArray(1, char(c)));
        } else {
            // Works byte by byte: "é" becomes "=C3=A9" and "=" itself becomes "=3D".
            put(QByteArray("=") + QByteArray::number(c, 16).toUpper().rightJustified(2, '0'));
        }
    }
    return out + "\r\n";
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
    // A new random id is made at each call, so rendering one message twice gives different bytes.
    out += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@coinche>\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    // The second line break is the empty line that ends the headers.
    out += "Content-Transfer-Encoding: quoted-printable\r\n\r\n";
    out += quotedPrintable(body.toUtf8());
    return out;
}
