// The settings that choose the database and the mail backend.
#include "AccountsConfig.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

// Each test writes its settings to a temporary folder of its own, so the tests share no state and
// can run in any order.
class AccountsConfigTest : public QObject {
    Q_OBJECT

private slots:
    void defaultsAreSqliteAndTheOutbox();
    void settingsSelectPostgresqlAndSmtp();
    void operatorAddressDefaultsOnlyForTheOutbox();
};

// Nothing is written to the file, so every value checked here is a default. Changing a default on
// purpose means changing this test too.
void AccountsConfigTest::defaultsAreSqliteAndTheOutbox()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("server.ini"), QSettings::IniFormat);
    const AccountsConfig c = AccountsConfig::fromSettings(settings);
    QCOMPARE(c.database.driver, DatabaseSettings::Driver::Sqlite);
    QVERIFY(c.database.sqlitePath.isEmpty());  // the data directory's accounts.sqlite
    QCOMPARE(c.mail.backend, MailSettings::Backend::Outbox);
    // An operator has to turn TLS off explicitly; leaving the key out keeps it required.
    QVERIFY(c.mail.smtpRequireTls);
    // Two operations and 64 MiB (67,108,864 bytes) are the cost of a password hash when the
    // settings name none.
    QCOMPARE(c.hashing.opsLimit, quint64(2));
    QCOMPARE(c.hashing.memLimitBytes, quint64(64) * 1024 * 1024);
    // 900,000 ms, or 15 minutes, with five tries for a code.
    QCOMPARE(c.policy.codeLifetimeMs, qint64(15 * 60 * 1000));
    QCOMPARE(c.policy.codeTries, 5);
}

void AccountsConfigTest::settingsSelectPostgresqlAndSmtp()
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("server.ini"), QSettings::IniFormat);
    // Written in mixed case, so this also checks that the driver name is matched without regard to
    // case.
    settings.setValue("accounts/database/driver", "PostgreSQL");
    settings.setValue("accounts/database/host", "db.internal");
    // Not PostgreSQL's usual 5432, so a port that was ignored and replaced by the usual one would
    // show.
    settings.setValue("accounts/database/port", 6543);
    settings.setValue("accounts/database/name", "coinche_prod");
    settings.setValue("accounts/database/user", "coinche_app");
    settings.setValue("accounts/database/password", "from-the-settings");
    settings.setValue("accounts/mail/backend", "smtp");
    settings.setValue("accounts/mail/smtpUrl", "smtps://relay.example.com:465");
    settings.setValue("accounts/mail/smtpUser", "mailer");
    settings.setValue("accounts/mail/smtpPassword", "relay-secret");
    settings.setValue("accounts/mail/from", "noreply@example.com");
    settings.setValue("accounts/mail/makerAddress", "maker@example.com");
    // Reads the same QSettings object the values were set on, so nothing has to be flushed to disk
    // first.
    const AccountsConfig c = AccountsConfig::fromSettings(settings);
    QCOMPARE(c.database.driver, DatabaseSettings::Driver::Postgresql);
    QCOMPARE(c.database.host, QStringLiteral("db.internal"));
    QCOMPARE(c.database.port, 6543);
    QCOMPARE(c.database.name, QStringLiteral("coinche_prod"));
    QCOMPARE(c.database.user, QStringLiteral("coinche_app"));
    QCOMPARE(c.database.password, QStringLiteral("from-the-settings"));
    QCOMPARE(c.mail.backend, MailSettings::Backend::Smtp);
    QCOMPARE(c.mail.smtpUrl, QStringLiteral("smtps://relay.example.com:465"));
    QCOMPARE(c.mail.smtpPassword, QStringLiteral("relay-secret"));
    QCOMPARE(c.mail.makerAddress, QStringLiteral("maker@example.com"));
}

// A development server (outbox) mails contact messages to a placeholder
// operator; an SMTP server only to an address its operator set.
void AccountsConfigTest::operatorAddressDefaultsOnlyForTheOutbox()
{
    QTemporaryDir dir;
    // Two separate files, so that the smtp backend set below cannot affect the first check.
    QSettings outboxSettings(dir.filePath("outbox.ini"), QSettings::IniFormat);
    QCOMPARE(AccountsConfig::fromSettings(outboxSettings).mail.makerAddress, MailSettings::outboxMakerAddress());
    QSettings smtpSettings(dir.filePath("smtp.ini"), QSettings::IniFormat);
    smtpSettings.setValue("accounts/mail/backend", "smtp");
    // Empty rather than the placeholder: with real mail, contact messages must not go to an
    // address nobody chose.
    QVERIFY(AccountsConfig::fromSettings(smtpSettings).mail.makerAddress.isEmpty());
}

QTEST_GUILESS_MAIN(AccountsConfigTest)
#include "tst_accounts_config.moc"
