#pragma once
// One plain-text mail, and its rendering as an RFC 5322 message (UTF-8
// subject in an encoded word, body quoted-printable) shared by both backends.
#include <QByteArray>
#include <QString>

struct MailMessage {
    QString to;
    QString subject;
    QString body;
    QString replyTo;  // optional; only a validated address is put here

    QByteArray render(const QString& from, qint64 nowMs) const;
};
