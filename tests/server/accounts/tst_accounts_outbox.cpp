// The outbox mailer on a disk that fills up: a mail that does not fit
// leaves no file behind (neither a half mail nor its temporary file), the
// mails already written stay as they were, the failure is logged with the
// recipient's domain (and the sender told the mail is lost), and mails are
// written again once there is room.
// The disk is a small tmpfs mounted for the test, which needs root.
#include "OutboxMailer.h"
#include "Outbox.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

MailMessage mailTo(const QString& to, int bodyBytes)
{
    MailMessage mail;
    mail.to = to;
    mail.subject = QStringLiteral("Votre code");
    mail.body = QStringLiteral("Code : 123456\n") + QString(bodyBytes, QLatin1Char('x'));
    return mail;
}

} // namespace

class AccountsOutboxTest : public QObject {
    Q_OBJECT

private slots:
    void fullDiskLosesNothingAndSaysSo_data();
    void fullDiskLosesNothingAndSaysSo();
};

void AccountsOutboxTest::fullDiskLosesNothingAndSaysSo_data()
{
    QTest::addColumn<qint64>("freeBytes");
    QTest::addColumn<int>("bodyBytes");

    QTest::newRow("no room at all") << qint64(0) << 200;
    QTest::newRow("room for part of the mail") << qint64(8 * 1024) << 20 * 1024;
}

void AccountsOutboxTest::fullDiskLosesNothingAndSaysSo()
{
    QFETCH(qint64, freeBytes);
    QFETCH(int, bodyBytes);

    SmallDisk disk;
    if (!disk.mounted()) QSKIP(qPrintable(disk.reason()));
    const QString folder = QDir(disk.path()).filePath("outbox");
    OutboxMailer mailer(folder, QStringLiteral("noreply@coinche.test"), systemClock());

    // Mails written while there was room.
    QVERIFY(mailer.send(mailTo(QStringLiteral("ada@exemple.fr"), 100)));
    QVERIFY(mailer.send(mailTo(QStringLiteral("bob@exemple.fr"), 100)));
    const QMap<QString, QByteArray> before = folderContents(folder);
    QCOMPARE(before.size(), 2);
    for (const QString& name : before.keys())
        QCOMPARE(QFile(QDir(folder).filePath(name)).permissions() &
                     (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFileDevice::Permissions());

    QVERIFY(disk.fillLeaving(freeBytes));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("Outbox mail .*at \"?plein\\.fr\"? "
                                                           "cannot be written.*No space left")));
    QVERIFY(!mailer.send(mailTo(QStringLiteral("cyd@plein.fr"), bodyBytes)));

    // Nothing new in the folder, not even a temporary file, and the mails
    // already there are whole.
    QCOMPARE(folderContents(folder), before);
    QVERIFY(outbox::mailsTo(folder, QStringLiteral("cyd@plein.fr")).isEmpty());

    // Room again: the next mail is written and readable.
    QVERIFY(disk.empty());
    QVERIFY(mailer.send(mailTo(QStringLiteral("cyd@plein.fr"), bodyBytes)));
    const QList<ReadMail> after = outbox::mailsTo(folder, QStringLiteral("cyd@plein.fr"));
    QCOMPARE(after.size(), 1);
    QVERIFY(after.first().body.startsWith(QStringLiteral("Code : 123456\n")));
    QCOMPARE(after.first().body.size(), QStringLiteral("Code : 123456\n").size() + bodyBytes);
    QCOMPARE(folderContents(folder).size(), 3);
}

QTEST_GUILESS_MAIN(AccountsOutboxTest)
#include "tst_accounts_outbox.moc"
