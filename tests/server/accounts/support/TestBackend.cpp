/*
 * Chooses between SQLite and PostgreSQL from the environment and hands out configurations for an
 * empty database. prepare comes first: for PostgreSQL it fills pg_, which freshConfig and
 * dropEverything rely on. SQLite gets emptiness from a new file name, PostgreSQL from dropping the
 * whole public schema, so the server named in the variables must hold nothing worth keeping.
 */
#include "TestBackend.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <sodium.h>

bool TestBackend::usesPostgres()
{
    // The match is exact; unset or any other value means SQLite.
    return qEnvironmentVariable("COINCHE_ACCOUNTS_TEST_DB") == QLatin1String("postgresql");
}

bool TestBackend::prepare(QString* reason)
{
    if (!dir_.isValid()) {
        *reason = QStringLiteral("no temporary folder");
        return false;
    }
    if (!usesPostgres()) return true;
    pg_.driver = DatabaseSettings::Driver::Postgresql;
    pg_.host = qEnvironmentVariable("COINCHE_TEST_PG_HOST");
    pg_.port = qEnvironmentVariableIntValue("COINCHE_TEST_PG_PORT");
    pg_.name = qEnvironmentVariable("COINCHE_TEST_PG_DB");
    pg_.user = qEnvironmentVariable("COINCHE_TEST_PG_USER");
    pg_.password = qEnvironmentVariable("COINCHE_TEST_PG_PASSWORD");
    // The port reads as 0 when its variable is unset or not a number.
    if (pg_.host.isEmpty() || pg_.port == 0) {
        *reason = QStringLiteral("COINCHE_TEST_PG_* unset: run through with-postgres.sh");
        return false;
    }
    // Also proves that the server can be reached and lets this user recreate the schema.
    return dropEverything(reason);
}

bool TestBackend::dropEverything(QString* reason)
{
    bool ok = false;
    {
        // A connection with its own name leaves the default one alone. The inner scope destroys db
        // and the query before removeDatabase, which needs the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("test_reset"));
        db.setHostName(pg_.host);
        db.setPort(pg_.port);
        db.setDatabaseName(pg_.name);
        db.setUserName(pg_.user);
        db.setPassword(pg_.password);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("DROP SCHEMA public CASCADE")) && q.exec(QStringLiteral("CREATE SCHEMA public"));
            if (!ok) *reason = q.lastError().text();
        } else {
            *reason = db.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("test_reset"));
    return ok;
}

AccountsConfig TestBackend::freshConfig()
{
    AccountsConfig config;
    config.hashing = fastHashing();
    config.mail.backend = MailSettings::Backend::Outbox;
    config.mail.outboxPath = outboxPath();
    // Mails of an earlier test would otherwise be found and counted in this one.
    QDir(outboxPath()).removeRecursively();
    if (usesPostgres()) {
        QString reason;
        if (!dropEverything(&reason)) qWarning("cannot empty the test database: %s", qPrintable(reason));
        config.database = pg_;
    } else {
        config.database.driver = DatabaseSettings::Driver::Sqlite;
        // The counter gives accounts-1.sqlite, then accounts-2.sqlite, so an earlier database
        // still open is not disturbed.
        config.database.sqlitePath = dir_.filePath(QStringLiteral("accounts-%1.sqlite").arg(++generation_));
    }
    return config;
}

HashingSettings fastHashing()
{
    // The lowest limits libsodium accepts, against the default of 2 operations and 64 MiB.
    return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}
