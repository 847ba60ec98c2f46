#include "OutboxMailer.h"

#include "AccountsLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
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
    // Written aside and renamed when complete: a full disk leaves no
    // half mail behind, and the mails already there are untouched.
    QSaveFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(accountsLog) << "Outbox mail cannot be written:" << file.errorString();
        return;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = message.render(from_, now);
    if (file.write(bytes) != bytes.size() || !file.commit())
        qCWarning(accountsLog) << "Outbox mail cannot be written (disk full?):" << file.errorString();
}
