#pragma once
// Everything the accounts side lets its operator tune, read from the
// server's settings store. Secrets (database and SMTP passwords) live in the
// settings store too and are never logged.
#include <QSettings>
#include <QString>

struct DatabaseSettings {
    enum class Driver { Sqlite, Postgresql };
    Driver driver = Driver::Sqlite;
    QString sqlitePath;  // empty: accounts.sqlite under the data directory
    QString host = QStringLiteral("127.0.0.1");
    int port = 5432;
    QString name = QStringLiteral("coinche");
    QString user = QStringLiteral("coinche");
    QString password;
    // Finished games wait here while the database is away. Empty: beside
    // the SQLite file, or under the data directory for PostgreSQL.
    QString pendingGamesPath;
};

struct MailSettings {
    enum class Backend { Outbox, Smtp };
    Backend backend = Backend::Outbox;
    QString outboxPath;  // empty: "outbox" under the data directory
    QString smtpUrl;     // "smtp://host:587" (STARTTLS) or "smtps://host:465"
    QString smtpUser;
    QString smtpPassword;
    bool smtpRequireTls = true;  // only a loopback test sink may turn it off
    QString smtpCaFile;          // extra trust anchor (self-signed relays)
    int smtpTimeoutSeconds = 20;
    QString fromAddress = QStringLiteral("no-reply@coinche.example.com");
    // The operator's address: every contact message is mailed there by the
    // configured backend. Empty: stored only. With the outbox backend it
    // defaults to outboxMakerAddress, so that a development server shows
    // its contact mails beside the codes; an SMTP server mails only an
    // address its operator set.
    QString makerAddress;
    static QString outboxMakerAddress() { return QStringLiteral("contact@coinche.example.com"); }
};

// Argon2id cost, libsodium's "interactive" level by default (about 0.1 s
// and 64 MiB per hash); tests lower it through the same settings.
struct HashingSettings {
    quint64 opsLimit = 2;
    quint64 memLimitBytes = 64ull * 1024 * 1024;
};

struct AccountPolicy {
    qint64 codeLifetimeMs = 15 * 60 * 1000;
    int codeTries = 5;
    qint64 codeResendIntervalMs = 60 * 1000;
    qint64 tempPasswordLifetimeMs = 60 * 60 * 1000;
    qint64 forgotPasswordIntervalMs = 5 * 60 * 1000;  // one mail per account
    int signInFreeFailures = 5;                       // per account and address, then the pauses start
    // Wrong passwords for one account from all addresses before each
    // address pays the pause from its first failure (a right password from
    // an address with no failure still passes).
    int signInAccountCeiling = 20;
    // Wrong passwords from one address over all accounts: floods only.
    int signInAddressCeiling = 100;
    qint64 signInFailureWindowMs = 15 * 60 * 1000;
    qint64 signInFirstPauseMs = 30 * 1000;            // doubles at each failure
    qint64 signInMaxPauseMs = 15 * 60 * 1000;
    int contactMessagesPerHour = 5;                   // per connection and per account
    int contactMessagesPerHourPerAddress = 20;        // players behind one address share it
    int codeMailsPerHourPerPeer = 10;                 // codes and temporary passwords
    // Friend requests and lobby invitations: a sender's share, the same
    // sender's to one player, and the toasts one player receives from all.
    int friendRequestsPerHour = 20;
    int friendRequestsPerHourToOne = 3;
    int friendToastsPerHourForOne = 30;
    int invitationsPerTenMinutes = 30;
    int invitationsPerTenMinutesToOne = 3;
    int invitationsPerTenMinutesForOne = 10;
    int minimumClientVersion = 10;
    // Days a finished game is kept for its players' reviews; 0 keeps none.
    int reviewRetentionDays = 90;
};

struct AccountsConfig {
    DatabaseSettings database;
    MailSettings mail;
    HashingSettings hashing;
    AccountPolicy policy;

    // Keys under "accounts/", e.g. "accounts/database/driver" = "postgresql".
    static AccountsConfig fromSettings(QSettings& settings);
};
