#pragma once
// One connection to the accounts database (SQLite file or PostgreSQL), with
// its schema brought up to date when opened. Every statement goes through
// run(), which prepares it and binds the values: no value is ever pasted
// into SQL text.
#include "AccountsConfig.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

using SqlBindings = std::vector<std::pair<QString, QVariant>>;

class Database {
public:
    enum class Dialect { Sqlite, Postgresql };

    // Opens (creating the SQLite file and its folder when needed) and
    // migrates. Returns null with a reason in *error on failure.
    static std::unique_ptr<Database> open(const DatabaseSettings& settings, QString* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    Dialect dialect() const { return dialect_; }
    QSqlDatabase handle() const;

    // Prepares `sql`, binds the named values and executes it. On failure
    // the driver's error is logged (never the bound values) and false is
    // returned; `query` can then be read like any executed QSqlQuery.
    bool run(QSqlQuery& query, const QString& sql, const SqlBindings& bindings = {});
    QSqlQuery query() const;

    // Transactions nest: only the outermost one reaches the database, and
    // an inner rollback dooms the whole of it.
    bool begin();
    bool commit();
    void rollback();

    int schemaVersion();
    // True when a write reaches the file (tried in a transaction rolled back).
    bool acceptsWrites(QString* why);

    // Whether the database still answers. A statement that fails because
    // the server went away (PostgreSQL restarted, the network cut) or the
    // file stopped taking writes (a read-only remount, a full disk) marks
    // it lost until reconnect() succeeds; a refused statement (a duplicate
    // key) does not.
    enum class Health { Up, Lost, ReadOnly };
    Health health() const { return health_; }
    bool isUp() const { return health_ == Health::Up; }
    // Counts the losses seen: a request compares it before and after to
    // know whether its answers rest on a failed read.
    quint64 faults() const { return faults_; }
    // Opens the connection again and checks that it reads and writes.
    bool reconnect(QString* why = nullptr);

private:
    Database(QString connectionName, Dialect dialect);
    void noteFailure(const class QSqlError& error);
    void applySqlitePragmas();

    QString connectionName_;
    Dialect dialect_;
    int depth_ = 0;
    bool doomed_ = false;
    Health health_ = Health::Up;
    quint64 faults_ = 0;
};

// Rolls back unless committed, so that an early return leaves nothing half
// written.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db), open_(db.begin()) {}
    ~Transaction()
    {
        if (open_) db_.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool isOpen() const { return open_; }
    bool commit()
    {
        if (!open_) return false;
        open_ = false;
        return db_.commit();
    }

private:
    Database& db_;
    bool open_;
};
