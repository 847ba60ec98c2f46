/*
 * Brings the accounts database from the version it has recorded up to the last one listed here, on
 * SQLite or PostgreSQL. The statements are written once, with placeholders where the two dialects
 * need different column types, and are translated just before they run. migrate() reads the
 * recorded version, then walks the list in order and runs each later migration in a transaction
 * that also writes its version row. latestVersion() reads the same list, so the order of its
 * entries matters to both.
 */
#include "SchemaMigrations.h"

#include "Database.h"

#include <QDateTime>
#include <QStringList>

namespace schema {
namespace {

// One step of the schema. Its statements run in the order listed, so a table has to come before
// the indexes and references that name it.
struct Migration {
    int version;
    QStringList statements;  // {id} and {bigint} take the dialect's types
};

// Versions must rise down the list: migrate() runs it from top to bottom and latestVersion() takes
// the last entry. A schema change goes in as a new entry at the end, because a database that has
// recorded a version skips that entry for good and would not see an edit made to it.
const QList<Migration>& migrations()
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid. Deleting an account takes its statistics, friendships and archive seats along through
    // ON DELETE CASCADE, while its contact messages stay with a null account_id. A column added
    // later to a filled table, such as last_reset_mail_at, is nullable because the rows already
    // there have no value for it.
    static const QList<Migration> all = {
        {1,
         {
             "CREATE TABLE accounts ("
             " id {id},"
             " pseudo TEXT NOT NULL,"
             " pseudo_key TEXT NOT NULL UNIQUE,"
             " email TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL,"
             " temp_password_hash TEXT,"
             " temp_password_expires {bigint},"
             " avatar TEXT NOT NULL,"
             " banner TEXT NOT NULL DEFAULT '',"
             " anonymous INTEGER NOT NULL DEFAULT 0,"
             " created_at {bigint} NOT NULL)",

             "CREATE TABLE player_stats ("
             " account_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " mode TEXT NOT NULL,"
             " games_played INTEGER NOT NULL DEFAULT 0,"
             " games_won INTEGER NOT NULL DEFAULT 0,"
             " current_win_streak INTEGER NOT NULL DEFAULT 0,"
             " max_win_streak INTEGER NOT NULL DEFAULT 0,"
             " coinche_attempts INTEGER NOT NULL DEFAULT 0,"
             " coinche_success INTEGER NOT NULL DEFAULT 0,"
             " annonces_coinchees INTEGER NOT NULL DEFAULT 0,"
             " annonces_coinchees_gagnees INTEGER NOT NULL DEFAULT 0,"
             " surcoinche_attempts INTEGER NOT NULL DEFAULT 0,"
             " surcoinche_success INTEGER NOT NULL DEFAULT 0,"
             " annonces_surcoinchees INTEGER NOT NULL DEFAULT 0,"
             " annonces_surcoinchees_gagnees INTEGER NOT NULL DEFAULT 0,"
             " capot_realises INTEGER NOT NULL DEFAULT 0,"
             " capot_annonces_tentes INTEGER NOT NULL DEFAULT 0,"
             " capot_annonces_realises INTEGER NOT NULL DEFAULT 0,"
             " generale_attempts INTEGER NOT NULL DEFAULT 0,"
             " generale_success INTEGER NOT NULL DEFAULT 0,"
             " PRIMARY KEY (account_id, mode))",

             "CREATE TABLE friendships ("
             " account_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " friend_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " created_at {bigint} NOT NULL,"
             " PRIMARY KEY (account_id, friend_id))",

             "CREATE TABLE friend_requests ("
             " requester_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " target_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " created_at {bigint} NOT NULL,"
             " PRIMARY KEY (requester_id, target_id))",

             "CREATE TABLE verification_codes ("
             " id {id},"
             " purpose TEXT NOT NULL,"
             " email TEXT NOT NULL,"
             " account_id {bigint} REFERENCES accounts(id) ON DELETE CASCADE,"
             " code_hash TEXT NOT NULL,"
             " tries_left INTEGER NOT NULL,"
             " expires_at {bigint} NOT NULL,"
             " pseudo TEXT NOT NULL DEFAULT '',"
             " password_hash TEXT NOT NULL DEFAULT '',"
             " avatar TEXT NOT NULL DEFAULT '',"
             " created_at {bigint} NOT NULL)",

             "CREATE INDEX verification_codes_by_email ON verification_codes (purpose, email)",

             "CREATE TABLE contact_messages ("
             " id {id},"
             " account_id {bigint} REFERENCES accounts(id) ON DELETE SET NULL,"
             " sender_name TEXT NOT NULL,"
             " sender_email TEXT NOT NULL,"
             " subject TEXT NOT NULL,"
             " message TEXT NOT NULL,"
             " created_at {bigint} NOT NULL)",
         }},
        {2,
         {
             // The friends screen lists pending requests by their target.
             "CREATE INDEX friend_requests_by_target ON friend_requests (target_id)",
             // Forgotten-password mails are spaced per account.
             "ALTER TABLE accounts ADD COLUMN last_reset_mail_at {bigint}",
         }},
        {3,
         {
             // Games whose statistics were written after an outage, by the
             // key they waited under: a game written twice counts once.
             "CREATE TABLE recorded_games ("
             " game_key TEXT PRIMARY KEY,"
             " recorded_at {bigint} NOT NULL)",
             // Resume tokens outlive a restart of the server: only their
             // hash is kept, with the identity they give back and their end.
             "CREATE TABLE resume_tokens ("
             " token_hash TEXT PRIMARY KEY,"
             " pseudo TEXT NOT NULL,"
             " account_id {bigint} NOT NULL DEFAULT 0,"
             " temp_password INTEGER NOT NULL DEFAULT 0,"
             " expires_at {bigint} NOT NULL)",
         }},
        {4,
         {
             // Finished games kept for their players' reviews, and which
             // accounts may read each one (their seat in it).
             "CREATE TABLE game_archives ("
             " id TEXT PRIMARY KEY,"
             " finished_at {bigint} NOT NULL,"
             " mode TEXT NOT NULL,"
             " players TEXT NOT NULL,"
             " score0 INTEGER NOT NULL,"
             " score1 INTEGER NOT NULL,"
             " winning_team INTEGER NOT NULL,"
             " analysed INTEGER NOT NULL DEFAULT 0,"
             " record TEXT NOT NULL)",
             "CREATE INDEX game_archives_by_age ON game_archives (finished_at)",
             "CREATE TABLE game_archive_players ("
             " archive_id TEXT NOT NULL REFERENCES game_archives(id) ON DELETE CASCADE,"
             " account_id {bigint} NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,"
             " seat INTEGER NOT NULL,"
             " finished_at {bigint} NOT NULL,"
             " PRIMARY KEY (archive_id, account_id))",
             "CREATE INDEX game_archive_players_by_account ON game_archive_players (account_id, finished_at)",
         }},
    };
    return all;
}

// Works on its own copy of the statement, since replace() edits in place and the shared list must
// keep its placeholders.
QString forDialect(QString sql, Database::Dialect dialect)
{
    const bool pg = dialect == Database::Dialect::Postgresql;
    // {id} brings the PRIMARY KEY with it, so a table using it must not declare another. SQLite
    // accepts AUTOINCREMENT only on a column typed exactly INTEGER.
    sql.replace(QLatin1String("{id}"), pg ? QLatin1String("BIGSERIAL PRIMARY KEY")
                                          : QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT"));
    // "account_id {bigint} NOT NULL" becomes "account_id BIGINT NOT NULL" on PostgreSQL, the type
    // behind BIGSERIAL. INTEGER has only 32 bits there, too few for a time in milliseconds, while
    // SQLite's INTEGER holds 64.
    sql.replace(QLatin1String("{bigint}"), QLatin1String(pg ? "BIGINT" : "INTEGER"));
    return sql;
}

} // namespace

int latestVersion()
{
    // Gives 4 with the present list. constLast() needs at least one entry.
    return migrations().constLast().version;
}

// With nothing left to apply it succeeds without touching the schema. `error` must point to a
// string and is written only on failure. Migrations committed before a failing one stay: if 4
// fails on a database at version 2, 3 is kept and the next call starts again at 4.
bool migrate(Database& db, QString* error)
{
    QSqlQuery q = db.query();
    // Has to come before the version is read, so that a new database has the table too. IF NOT
    // EXISTS lets this run at every start.
    if (!db.run(q, QStringLiteral("CREATE TABLE IF NOT EXISTS schema_migrations ("
                                  " version INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)"))) {
        *error = QStringLiteral("cannot create schema_migrations");
        return false;
    }
    const int current = db.schemaVersion();
    for (const Migration& m : migrations()) {
        // With version 2 recorded, 1 and 2 are skipped, then 3 and 4 run.
        if (m.version <= current) continue;
        // Both dialects can roll back CREATE and ALTER, so a migration that stops halfway leaves
        // no half-built tables for the next attempt to trip over.
        Transaction tx(db);
        for (const QString& statement : m.statements) {
            QSqlQuery step = db.query();
            if (!db.run(step, forDialect(statement, db.dialect()))) {
                *error = QStringLiteral("migration %1 failed").arg(m.version);
                // Leaves the scope of tx without a commit, which undoes the statements already run
                // for this version.
                return false;
            }
        }
        QSqlQuery record = db.query();
        // The version row shares the transaction of the statements: neither can be stored without
        // the other. The commit is tried only once the row is in.
        if (!db.run(record,
                    QStringLiteral("INSERT INTO schema_migrations (version, applied_at) VALUES (:v, :t)"),
                    {{":v", m.version}, {":t", QDateTime::currentMSecsSinceEpoch()}}) ||
            !tx.commit()) {
            *error = QStringLiteral("migration %1 could not be recorded").arg(m.version);
            return false;
        }
    }
    return true;
}

} // namespace schema
