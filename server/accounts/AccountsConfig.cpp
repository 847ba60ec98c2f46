/*
 * Builds an AccountsConfig from the server's settings, starting from the defaults in the structs
 * and replacing those that have a key under "accounts/". Most of the policy has no key here and
 * keeps its defaults; only the review retention is read.
 */
#include "AccountsConfig.h"

namespace {

// The fallback serves only for an absent key: one that is present but empty gives an empty string,
// not the default.
QString text(QSettings& s, const char* key, const QString& fallback)
{
    return s.value(QLatin1String(key), fallback).toString();
}

} // namespace

AccountsConfig AccountsConfig::fromSettings(QSettings& s)
{
    AccountsConfig c;
    // The group belongs to the caller's QSettings object, so it must be closed again before
    // returning, or the caller's later keys would fall under "accounts/".
    s.beginGroup(QStringLiteral("accounts"));

    const QString driver = text(s, "database/driver", QStringLiteral("sqlite")).toLower();
    // Case does not matter, but any value other than "postgresql" selects SQLite.
    c.database.driver = driver == QLatin1String("postgresql") ? DatabaseSettings::Driver::Postgresql
                                                              : DatabaseSettings::Driver::Sqlite;
    c.database.sqlitePath = text(s, "database/path", c.database.sqlitePath);
    c.database.host = text(s, "database/host", c.database.host);
    c.database.port = s.value(QStringLiteral("database/port"), c.database.port).toInt();
    c.database.name = text(s, "database/name", c.database.name);
    c.database.user = text(s, "database/user", c.database.user);
    c.database.password = text(s, "database/password", c.database.password);
    c.database.pendingGamesPath = text(s, "database/pendingGames", c.database.pendingGamesPath);

    const QString backend = text(s, "mail/backend", QStringLiteral("outbox")).toLower();
    c.mail.backend = backend == QLatin1String("smtp") ? MailSettings::Backend::Smtp
                                                      : MailSettings::Backend::Outbox;
    c.mail.outboxPath = text(s, "mail/outbox", c.mail.outboxPath);
    c.mail.smtpUrl = text(s, "mail/smtpUrl", c.mail.smtpUrl);
    c.mail.smtpUser = text(s, "mail/smtpUser", c.mail.smtpUser);
    c.mail.smtpPassword = text(s, "mail/smtpPassword", c.mail.smtpPassword);
    c.mail.smtpRequireTls = s.value(QStringLiteral("mail/requireTls"), true).toBool();
    c.mail.smtpCaFile = text(s, "mail/caFile", c.mail.smtpCaFile);
    c.mail.fromAddress = text(s, "mail/from", c.mail.fromAddress);
    // The default depends on the backend, which must be settled before this line.
    c.mail.makerAddress = text(s, "mail/makerAddress",
                               c.mail.backend == MailSettings::Backend::Outbox ? MailSettings::outboxMakerAddress()
                                                                               : QString());

    c.hashing.opsLimit = s.value(QStringLiteral("hashing/opsLimit"), c.hashing.opsLimit).toULongLong();
    c.hashing.memLimitBytes =
        s.value(QStringLiteral("hashing/memLimitBytes"), c.hashing.memLimitBytes).toULongLong();

    bool ok = false;
    const int days = s.value(QStringLiteral("reviews/retentionDays"), c.policy.reviewRetentionDays).toInt(&ok);
    // Text that is not a number, or a negative one such as -5, leaves the default of 90 days; 0 is
    // accepted.
    if (ok && days >= 0) c.policy.reviewRetentionDays = days;

    s.endGroup();
    return c;
}
