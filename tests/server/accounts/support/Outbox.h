#pragma once
// Reading what the outbox mailer wrote: the mails to one address, decoded,
// and the secrets in them, as a developer would read them.
#include <QList>
#include <QString>

struct ReadMail {
    QString to;
    QString subject;
    QString replyTo;
    QString body;
    QString raw;
};

namespace outbox {

QList<ReadMail> mailsTo(const QString& folder, const QString& address);
ReadMail parse(const QByteArray& raw);
QString lastCodeFor(const QString& folder, const QString& address);  // "" when none
QString lastTemporaryPasswordFor(const QString& folder, const QString& address);
int count(const QString& folder);

} // namespace outbox
