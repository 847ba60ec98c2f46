#include "Database.h"

#include "AccountsLog.h"
#include "SchemaMigrations.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>

namespace {

QString uniqueConnectionName()
{
    // Qt replaces an existing connection when a name is added again, so each call takes a new
    // number.
    static QAtomicInt counter;
    return QStringLiteral("coinche_accounts_%1").arg(counter.fetchAndAddRelaxed(1));
}

QString defaultSqlitePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/accounts.sqlite");
}

} // namespace

Database::Database(QString connectionName, Dialect dialect)
    : connectionName_(std::move(connectionName)), dialect_(dialect)
{
}

Database::~Database()
{
    {
        // The inner scope destroys this handle before removeDatabase runs; a live one would make
        // Qt warn that the connection is still in use.
        QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<Database> Database::open(const DatabaseSettings& settings, QString* error)
{
    const bool pg = settings.driver == DatabaseSettings::Driver::Postgresql;
    const QString name = uniqueConnectionName();
    std::unique_ptr<Database> db(new Database(name, pg ? Dialect::Postgresql : Dialect::Sqlite));
    bool newSqliteFile = false;
    QString sqlitePath;
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        if (!conn.isValid()) {
            *error = QStringLiteral("SQL driver unavailable");
            return nullptr;
        }
        if (pg) {
            conn.setHostName(settings.host);
            conn.setPort(settings.port);
            conn.setDatabaseName(settings.name);
            conn.setUserName(settings.user);
            conn.setPassword(settings.password);
        } else {
            const QString path = settings.sqlitePath.isEmpty() ? defaultSqlitePath() : settings.sqlitePath;
            const QString folder = QFileInfo(path).absolutePath();
            // A folder and a file made here are the server's alone (the
            // usual umask leaves them readable by all); ones that were
            // there keep the modes their owner gave them.
            const bool newFolder = !QFileInfo::exists(folder);
            if (!QDir().mkpath(folder)) {
                *error = QStringLiteral("cannot create the database folder");
                return nullptr;
            }
            if (newFolder)
                QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            newSqliteFile = !QFileInfo::exists(path);
            sqlitePath = path;
            conn.setDatabaseName(path);
        }
        if (!conn.open()) {
            // The driver's text names the host, never the password.
            *error = QStringLiteral("cannot open the database: ") + conn.lastError().text();
            return nullptr;
        }
        // Before the first write: SQLite gives its journal files the mode
        // of the database file.
        if (newSqliteFile)
            QFile::setPermissions(sqlitePath, QFile::ReadOwner | QFile::WriteOwner);
    }
    if (!pg) db->applySqlitePragmas();
    if (!schema::migrate(*db, error)) {
        // A read-only folder shows as "cannot open" (the journal files).
        const QFileInfo folder(QFileInfo(settings.sqlitePath.isEmpty() ? defaultSqlitePath() : settings.sqlitePath)
                                   .absolutePath());
        if (db->health_ == Health::ReadOnly || (!pg && !folder.isWritable()))
            *error = QStringLiteral("the database is read-only (file, folder or mount): ") + *error;
        return nullptr;
    }
    // A file the server may read but not write (its mode, a read-only
    // mount) would fail at the first sign-in: refuse to start instead.
    if (QString why; !pg && !db->acceptsWrites(&why)) {
        *error = QStringLiteral("the database file cannot be written (read-only file or folder?): ") + why;
        return nullptr;
    }
    return db;
}

void Database::applySqlitePragmas()
{
    QSqlQuery pragma = query();
    // Cascades need foreign keys on; WAL lets readers work during a write.
    run(pragma, QStringLiteral("PRAGMA foreign_keys = ON"));
    run(pragma, QStringLiteral("PRAGMA journal_mode = WAL"));
    run(pragma, QStringLiteral("PRAGMA busy_timeout = 5000"));
}

// Which failures mean the database itself is gone. SQLite says it with its
// result code (read-only, I/O error, full disk, cannot open); PostgreSQL
// with no SQLSTATE at all (the connection is gone), a connection class
// (08), an operator intervention (57: the server shutting down) or a
// read-only transaction (25006, a standby).
void Database::noteFailure(const QSqlError& error)
{
    Health seen = Health::Up;
    const QString code = error.nativeErrorCode();
    // (SQLite's driver calls a failed step a connection error: only its
    // result code tells.)
    if (error.type() == QSqlError::ConnectionError && dialect_ == Dialect::Postgresql) seen = Health::Lost;
    // A failed COMMIT comes without the engine's code from SQLite: it fails
    // only when the file cannot take the write.
    if (error.type() == QSqlError::TransactionError && dialect_ == Dialect::Sqlite)
        seen = error.databaseText().contains(QLatin1String("readonly")) ? Health::ReadOnly : Health::Lost;
    if (dialect_ == Dialect::Sqlite) {
        bool numeric = false;
        const int primary = code.toInt(&numeric) & 0xff;
        if (numeric && primary == 8) seen = Health::ReadOnly;                       // SQLITE_READONLY
        if (numeric && (primary == 10 || primary == 13 || primary == 14)) seen = Health::Lost;
    } else if (code == QLatin1String("25006")) {
        seen = Health::ReadOnly;
    } else if (code.isEmpty() || code.startsWith(QLatin1String("08")) || code.startsWith(QLatin1String("57"))) {
        if (error.type() != QSqlError::NoError) seen = Health::Lost;
    }
    if (seen == Health::Up) return;
    if (health_ == Health::Up)
        qCWarning(accountsLog) << (seen == Health::ReadOnly ? "accounts database turned read-only"
                                                            : "accounts database lost")
                               << "code" << code;
    health_ = seen;
    ++faults_;
}

bool Database::reconnect(QString* why)
{
    depth_ = 0;
    doomed_ = false;
    QSqlDatabase db = handle();
    db.close();
    if (!db.open()) {
        if (why) *why = db.lastError().text();
        return false;
    }
    health_ = Health::Up;
    if (dialect_ == Dialect::Sqlite) applySqlitePragmas();
    QString reason;
    bool writes = false;
    if (dialect_ == Dialect::Sqlite) {
        // A write rolled back proves the file takes writes, not that a
        // commit finds room (a full disk): one row rewritten as it was.
        writes = acceptsWrites(&reason);
        QSqlQuery touch = query();
        if (writes && begin()) {
            writes = run(touch, QStringLiteral("UPDATE schema_migrations SET applied_at = applied_at"
                                               " WHERE version = (SELECT MAX(version) FROM schema_migrations)")) &&
                     commit();
            if (!writes) {
                rollback();
                reason = QStringLiteral("a write cannot be committed");
            }
        }
    } else {
        QSqlQuery probe = query();
        writes = run(probe, QStringLiteral("SELECT 1")) && probe.next();
        if (!writes) reason = probe.lastError().text();
    }
    if (!writes) {
        if (health_ == Health::Up) health_ = Health::Lost;
        if (why) *why = reason;
        return false;
    }
    return true;
}

bool Database::acceptsWrites(QString* why)
{
    QSqlQuery probe = query();
    if (!run(probe, QStringLiteral("BEGIN IMMEDIATE"))) {
        if (why) *why = probe.lastError().text();
        return false;
    }
    const bool written = probe.exec(QStringLiteral("CREATE TABLE write_probe (x INTEGER)"));
    if (!written) {
        if (why) *why = probe.lastError().text();
        noteFailure(probe.lastError());
    }
    run(probe, QStringLiteral("ROLLBACK"));
    return written;
}

QSqlDatabase Database::handle() const
{
    // The false argument stops Qt from opening a closed connection as a side effect of the lookup.
    return QSqlDatabase::database(connectionName_, false);
}

QSqlQuery Database::query() const
{
    return QSqlQuery(handle());
}

bool Database::run(QSqlQuery& query, const QString& sql, const SqlBindings& bindings)
{
    // Without values there is nothing to bind, and PostgreSQL cannot
    // prepare schema statements: run them as they are.
    if (bindings.empty()) {
        if (query.exec(sql)) return true;
        qCWarning(accountsLog) << "SQL statement failed, code" << query.lastError().nativeErrorCode()
                               << query.lastError().databaseText();
        noteFailure(query.lastError());
        return false;
    }
    if (!query.prepare(sql)) {
        qCWarning(accountsLog) << "SQL prepare failed:" << query.lastError().text();
        noteFailure(query.lastError());
        return false;
    }
    for (const auto& [name, value] : bindings) {
        // An empty text is '' in the database, never NULL.
        if (value.typeId() == QMetaType::QString && value.toString().isNull())
            query.bindValue(name, QStringLiteral(""));
        else
            query.bindValue(name, value);
    }
    if (!query.exec()) {
        // The server's detail may quote bound values: only the code is logged.
        qCWarning(accountsLog) << "SQL statement failed, code" << query.lastError().nativeErrorCode()
                               << query.lastError().driverText();
        noteFailure(query.lastError());
        return false;
    }
    return true;
}

bool Database::begin()
{
    if (depth_ > 0) {
        ++depth_;
        return true;
    }
    if (!handle().transaction()) {
        qCWarning(accountsLog) << "SQL transaction cannot start";
        noteFailure(handle().lastError());
        return false;
    }
    depth_ = 1;
    doomed_ = false;
    return true;
}

bool Database::commit()
{
    if (depth_ == 0) return false;
    if (--depth_ > 0) return !doomed_;
    QSqlDatabase db = handle();
    if (doomed_) {
        db.rollback();
        return false;
    }
    if (db.commit()) return true;
    qCWarning(accountsLog) << "SQL commit failed, code" << db.lastError().nativeErrorCode();
    noteFailure(db.lastError());
    db.rollback();
    return false;
}

void Database::rollback()
{
    if (depth_ == 0) return;
    // For example, after two begins an inner rollback brings the depth from 2 to 1 and sets the
    // flag; the outer commit then reaches 0, rolls everything back and returns false.
    doomed_ = true;
    if (--depth_ == 0) handle().rollback();
}

int Database::schemaVersion()
{
    QSqlQuery q = query();
    // 0 stands for both a failed query and an empty table, where MAX yields NULL.
    if (!run(q, QStringLiteral("SELECT MAX(version) FROM schema_migrations")) || !q.next()) return 0;
    return q.value(0).toInt();
}
