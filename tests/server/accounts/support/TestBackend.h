#pragma once
// The database a test runs against: SQLite in a temporary file by default,
// or the PostgreSQL server started by with-postgres.sh when
// COINCHE_ACCOUNTS_TEST_DB=postgresql (its address in COINCHE_TEST_PG_*).
// Each call of freshConfig() gives an empty database.
#include "AccountsConfig.h"

#include <QTemporaryDir>

class TestBackend {
public:
    static bool usesPostgres();

    // False (with the reason) when the chosen backend cannot be reached.
    bool prepare(QString* reason);
    AccountsConfig freshConfig();
    QString outboxPath() const { return dir_.filePath(QStringLiteral("outbox")); }
    QString sqlitePath() const { return dir_.filePath(QStringLiteral("accounts.sqlite")); }
    QString tempPath() const { return dir_.path(); }

private:
    bool dropEverything(QString* reason);

    QTemporaryDir dir_;
    DatabaseSettings pg_;
    int generation_ = 0;
};

// Cheapest Argon2id cost, so that the suites do not spend minutes hashing.
HashingSettings fastHashing();
