#include "OutboxMailer.h"

#include "AccountsLog.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QUuid>

namespace {

// What a log line may say of the recipient.
QString domainOf(const QString& address)
{
    return address.section(QLatin1Char('@'), -1);
}

} // namespace

OutboxMailer::OutboxMailer(QString folder, QString fromAddress, Clock clock)
    : folder_(std::move(folder)), from_(std::move(fromAddress)), clock_(std::move(clock))
{
}

bool OutboxMailer::send(const MailMessage& message)
{
    if (!QDir().mkpath(folder_)) {
        qCWarning(accountsLog) << "Outbox mail to a recipient at" << domainOf(message.to)
                               << "cannot be written: the outbox folder cannot be created";
        return false;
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
    // Unbuffered: a buffered write's failure shows only when commit()
    // flushes, which does not report it, and an empty mail is committed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        qCWarning(accountsLog) << "Outbox mail to a recipient at" << domainOf(message.to)
                               << "cannot be written:" << file.errorString();
        return false;
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray bytes = message.render(from_, now);
    // A short write is followed by another, so that a full disk is told
    // by the one that fails (with its reason) rather than by a short count.
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0) break;
        written += n;
    }
    // An incomplete mail is not committed: QSaveFile removes its temporary file.
    if (written != bytes.size() || !file.commit()) {
        qCWarning(accountsLog) << "Outbox mail to a recipient at" << domainOf(message.to)
                               << "cannot be written:" << file.errorString();
        return false;
    }
    return true;
}
