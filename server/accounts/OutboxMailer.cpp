#include "OutboxMailer.h"

#include "AccountsLog.h"

#include <QDir>
#include <QFile>
#include <QUuid>

OutboxMailer::OutboxMailer(QString folder, QString fromAddress, Clock clock)
    : folder_(std::move(folder)), from_(std::move(fromAddress)), clock_(std::move(clock))
{
}

void OutboxMailer::send(const MailMessage& message)
{
    if (!QDir().mkpath(folder_)) {
        qCWarning(accountsLog) << "Outbox folder cannot be created";
        return;
    }
    const qint64 now = clock_();
    // The name sorts by time; the random part keeps two mails of one
    // millisecond apart. Nothing from the message goes into it.
    const QString name = QStringLiteral("%1-%2.eml")
                             .arg(now, 15, 10, QLatin1Char('0'))
                             .arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCWarning(accountsLog) << "Outbox mail cannot be written";
        return;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(message.render(from_, now));
}
