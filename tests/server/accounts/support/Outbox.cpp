/*
 * Turns the .eml files of an outbox folder back into readable mails and picks secrets out of their
 * bodies. mailsTo lists the folder by file name and runs each file through parse, and lastMatch
 * walks that list backwards with a pattern. Nothing is cached, so each call sees the folder as it
 * is then.
 */
#include "Outbox.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace outbox {
namespace {

QByteArray decodeQuotedPrintable(QByteArray in)
{
    // Soft breaks go first, while they still have their CRLF; after the next line they would no
    // longer match and their '=' would be read as an escape.
    in.replace("=\r\n", "");  // soft line breaks
    in.replace("\r\n", "\n");
    QByteArray out;
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size()) {
            // Two hex digits give one byte: "=C3=A9" becomes the bytes C3 A9, which the caller
            // then decodes together as UTF-8.
            out += char(in.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    if (out.endsWith('\n')) out.chop(1);
    return out;
}

} // namespace

ReadMail parse(const QByteArray& raw)
{
    ReadMail mail;
    mail.raw = QString::fromUtf8(raw);
    const qsizetype split = raw.indexOf("\r\n\r\n");
    const QList<QByteArray> headers = raw.left(split).split('\n');
    for (QByteArray line : headers) {
        line = line.trimmed();
        if (line.startsWith("To: ")) mail.to = QString::fromUtf8(line.mid(4));
        if (line.startsWith("Reply-To: ")) mail.replyTo = QString::fromUtf8(line.mid(10));
        // 19 is the length of the prefix tested here and 21 adds the closing "?=", so mid() keeps
        // the Base64 text alone.
        if (line.startsWith("Subject: =?UTF-8?B?") && line.endsWith("?="))
            mail.subject = QString::fromUtf8(QByteArray::fromBase64(line.mid(19, line.size() - 21)));
    }
    mail.body = QString::fromUtf8(decodeQuotedPrintable(raw.mid(split + 4)));
    return mail;
}

QList<ReadMail> mailsTo(const QString& folder, const QString& address)
{
    QList<ReadMail> out;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) continue;
        ReadMail mail = parse(file.readAll());
        // The server writes addresses lower-cased; a test may not.
        if (mail.to.trimmed().compare(address.trimmed(), Qt::CaseInsensitive) == 0) out.append(mail);
    }
    return out;
}

namespace {

// Searches from the last file name to the first, so "last" means newest as long as names sort in
// the order of writing. Mails without a match are passed over.
QString lastMatch(const QString& folder, const QString& address, const QRegularExpression& pattern)
{
    const QList<ReadMail> mails = mailsTo(folder, address);
    for (auto it = mails.crbegin(); it != mails.crend(); ++it) {
        const auto match = pattern.match(it->body);
        if (match.hasMatch()) return match.captured(1);
    }
    return {};
}

} // namespace

QString lastCodeFor(const QString& folder, const QString& address)
{
    static const QRegularExpression code(QStringLiteral("code[^:]*: (\\d{6})"));
    return lastMatch(folder, address, code);
}

QString lastTemporaryPasswordFor(const QString& folder, const QString& address)
{
    static const QRegularExpression password(QStringLiteral("temporaire : (\\S+)"));
    return lastMatch(folder, address, password);
}

int count(const QString& folder)
{
    return int(QDir(folder).entryList({QStringLiteral("*.eml")}, QDir::Files).size());
}

} // namespace outbox
