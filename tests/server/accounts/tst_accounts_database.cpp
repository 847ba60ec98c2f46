// The database layer on either backend: schema on first start, versioned
// migrations applied once, transactions, values stored verbatim.
#include "AccountRules.h"
#include "AccountStore.h"
#include "Database.h"
#include "SchemaMigrations.h"
#include "TestBackend.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// Each test function, and each data row, starts on an empty database because init() takes a new
// config_ first. Within one test, open() can be called again to reach the same database, which is
// how the tests play a server restart.
class DatabaseTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void firstStartCreatesTheWholeSchema();
    void reopeningKeepsDataAndMigratesNothingTwice();
    void olderDatabaseIsMigratedKeepingItsData();
    void storedNameKeysAreRebuilt_data();
    void storedNameKeysAreRebuilt();
    void sqliteFileDefaultsToTheDataDirectory();
    void newSqliteFilesArePrivateExistingOnesKeepTheirMode();
    void innerRollbackDoomsTheOuterTransaction();
    void valuesAreStoredVerbatim_data();
    void valuesAreStoredVerbatim();
    void unreachableServerIsAnErrorNotACrash();
    void refusedWritesMarkTheDatabaseUntilReconnected();
    void sqliteFileAndFolderAreTheOwnersOnly();

private:
    std::unique_ptr<Database> open();

    TestBackend backend_;
    AccountsConfig config_;
};

void DatabaseTest::initTestCase()
{
    QString reason;
    // A failure here makes Qt Test skip the test functions, so an unreachable backend is reported
    // once with its reason.
    if (!backend_.prepare(&reason)) QFAIL(qPrintable(reason));
}

void DatabaseTest::init()
{
    config_ = backend_.freshConfig();
}

// Gives null on failure, with the reason only in the warning, so callers check the pointer before
// using it. The caller owns the connection, which closes when the pointer leaves its scope.
std::unique_ptr<Database> DatabaseTest::open()
{
    QString error;
    auto db = Database::open(config_.database, &error);
    if (!db) qWarning("open failed: %s", qPrintable(error));
    return db;
}

void DatabaseTest::firstStartCreatesTheWholeSchema()
{
    auto db = open();
    QVERIFY(db);
    QCOMPARE(db->schemaVersion(), schema::latestVersion());
    for (const char* table : {"accounts", "player_stats", "friendships", "friend_requests", "verification_codes",
                              "contact_messages", "game_archives", "game_archive_players"}) {
        // A table name cannot be a bound value, so it is put into the text. COUNT(*) succeeds on
        // an empty table and fails on an absent one, and the name doubles as the failure message.
        QSqlQuery q = db->query();
        QVERIFY2(db->run(q, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))), table);
    }
    QSqlQuery q = db->query();
    QVERIFY(db->run(q, QStringLiteral("SELECT last_reset_mail_at FROM accounts")));  // version 2
}

void DatabaseTest::reopeningKeepsDataAndMigratesNothingTwice()
{
    {
        // The block ends the first connection before the second opens, so what is read later comes
        // from the stored data and not from a live object.
        auto db = open();
        QVERIFY(db);
        AccountStore store(*db);
        QVERIFY(store.create("Alice", "alice@example.com", "$argon2id$x", "avataaars2.svg", 1) > 0);
    }
    auto db = open();
    QVERIFY(db);
    QSqlQuery q = db->query();
    QVERIFY(db->run(q, QStringLiteral("SELECT COUNT(*) FROM schema_migrations")));
    QVERIFY(q.next());
    // schema_migrations holds one row per applied version, so the count equals the latest version
    // number only if each was recorded once.
    QCOMPARE(q.value(0).toInt(), schema::latestVersion());
    const auto alice = AccountStore(*db).byEmail("alice@example.com");
    QVERIFY(alice);
    QCOMPARE(alice->pseudo, QStringLiteral("Alice"));
    QCOMPARE(alice->avatar, QStringLiteral("avataaars2.svg"));
}

void DatabaseTest::olderDatabaseIsMigratedKeepingItsData()
{
    {
        // Take a fresh database back to version 1, with a player in it.
        auto db = open();
        QVERIFY(db);
        QSqlQuery q = db->query();
        // What the versions after 1 added is taken away by hand, so that the next opening has to
        // add it again. A new migration that adds a table, index or column needs its undoing here
        // too, or the database is no true version 1.
        QVERIFY(db->run(q, "DROP TABLE game_archive_players"));
        QVERIFY(db->run(q, "DROP TABLE game_archives"));
        QVERIFY(db->run(q, "DROP TABLE recorded_games"));
        QVERIFY(db->run(q, "DROP TABLE resume_tokens"));
        QVERIFY(db->run(q, "DROP INDEX friend_requests_by_target"));
        QVERIFY(db->run(q, "ALTER TABLE accounts DROP COLUMN last_reset_mail_at"));
        // The schema version is read from these rows: with those above 1 gone, the next opening
        // sees version 1 and applies the rest.
        QVERIFY(db->run(q, "DELETE FROM schema_migrations WHERE version > 1"));
        // Plain SQL naming only columns that are still there; last_reset_mail_at has just been
        // dropped.
        QVERIFY(db->run(q,
                        "INSERT INTO accounts (pseudo, pseudo_key, email, password_hash, avatar, created_at)"
                        " VALUES (:p, :k, :e, :h, :a, 1)",
                        {{":p", "Ancien"}, {":k", "ancien"}, {":e", "ancien@example.com"}, {":h", "h"},
                         {":a", "avataaars4.svg"}}));
        QCOMPARE(db->schemaVersion(), 1);
    }
    auto db = open();
    QVERIFY(db);
    QCOMPARE(db->schemaVersion(), schema::latestVersion());
    AccountStore store(*db);
    const auto old = store.byEmail("ancien@example.com");
    QVERIFY(old);
    QCOMPARE(old->pseudo, QStringLiteral("Ancien"));
    // The row is older than the column, so it must get 0, meaning no reset mail so far, rather
    // than a missing value.
    QCOMPARE(old->lastResetMailAt, qint64(0));
    // The migrated column must take writes as well: the last argument, 5, is the time read back
    // below.
    QVERIFY(store.setTemporaryPassword(old->id, "t", 10, 5));
    QCOMPARE(store.byId(old->id)->lastResetMailAt, qint64(5));
}

// Keys made by an older rule (here: anything else than today's) are
// rebuilt when the accounts side starts, so that a look-alike finds the
// account; a pair of accounts that only now look alike keeps the older key.
void DatabaseTest::storedNameKeysAreRebuilt_data()
{
    QTest::addColumn<QStringList>("pseudos");
    QTest::addColumn<QStringList>("keys");  // "" for today's key
    QTest::addColumn<int>("rebuilt");
    QTest::addColumn<QString>("lookedUp");
    QTest::addColumn<QString>("found");
    // U+0412 is a Cyrillic capital that looks like the Latin B. The old key used below is its
    // lower case, U+0432 followed by "ob", which a search for the Latin "Bob" does not reach until
    // the key is rebuilt.
    const QString cyrillicBob = QString::fromUtf8("\u0412ob");
    QTest::newRow("an old key rebuilt") << QStringList{cyrillicBob} << QStringList{QString::fromUtf8("\u0432ob")} << 1
                                        << "Bob" << cyrillicBob;
    QTest::newRow("today's keys left alone") << QStringList{"Alice", "Bob"} << QStringList{"", ""} << 0 << "bob"
                                             << "Bob";
    // The second account's new key would equal the one "Bob" already holds, so it is left as it
    // was: 0 rebuilt, and "BOB" still finds the Latin account.
    QTest::newRow("a pair that now looks alike") << QStringList{"Bob", cyrillicBob}
                                                 << QStringList{"", QString::fromUtf8("\u0432ob")} << 0 << "BOB"
                                                 << "Bob";
}

void DatabaseTest::storedNameKeysAreRebuilt()
{
    QFETCH(QStringList, pseudos);
    QFETCH(QStringList, keys);
    QFETCH(int, rebuilt);
    QFETCH(QString, lookedUp);
    QFETCH(QString, found);
    auto db = open();
    QVERIFY(db);
    for (int i = 0; i < pseudos.size(); ++i) {
        QSqlQuery q = db->query();
        // Inserted directly, because the store would work out today's key itself and an outdated
        // one could not be planted. The index in the address keeps the addresses distinct, as
        // duplicates are refused.
        QVERIFY(db->run(q,
                        "INSERT INTO accounts (pseudo, pseudo_key, email, password_hash, avatar, created_at)"
                        " VALUES (:p, :k, :e, 'h', 'a', 1)",
                        {{":p", pseudos[i]}, {":k", keys[i].isEmpty() ? rules::pseudoKey(pseudos[i]) : keys[i]},
                         {":e", QStringLiteral("n%1@example.com").arg(i)}}));
    }
    AccountStore store(*db);
    // The result counts the keys really changed; one left alone because of a clash is not counted,
    // which is why the later call gives 0 for the clashing pair too.
    QCOMPARE(store.rekeyPseudonyms(), rebuilt);
    const auto account = store.byPseudo(lookedUp);
    QVERIFY(account);
    QCOMPARE(account->pseudo, found);
    // Done once: a second start finds nothing to do.
    QCOMPARE(store.rekeyPseudonyms(), 0);
}

void DatabaseTest::sqliteFileDefaultsToTheDataDirectory()
{
    if (TestBackend::usesPostgres()) QSKIP("SQLite only");
    // Test mode moves the standard locations to a test folder, so the user's real data directory
    // is not touched. It has to be on before the expected path is worked out.
    QStandardPaths::setTestModeEnabled(true);
    const QString expected =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/accounts.sqlite");
    // A file left by an earlier run would make the existence check below pass without anything
    // being created.
    QFile::remove(expected);
    DatabaseSettings settings;  // no path given
    QString error;
    {
        auto db = Database::open(settings, &error);
        QVERIFY2(db, qPrintable(error));
    }
    QVERIFY(QFileInfo::exists(expected));
    QFile::remove(expected);
    QStandardPaths::setTestModeEnabled(false);
}

void DatabaseTest::newSqliteFilesArePrivateExistingOnesKeepTheirMode()
{
    if (TestBackend::usesPostgres()) QSKIP("SQLite only");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto ownerOnly = QFile::ReadOwner | QFile::WriteOwner;
    const auto others = QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther |
                        QFile::ExeGroup | QFile::ExeOther;
    DatabaseSettings settings;
    // The "state" folder does not exist yet: opening has to make it as well as the file, and both
    // modes are checked.
    settings.sqlitePath = dir.filePath(QStringLiteral("state/accounts.sqlite"));
    QString error;
    {
        auto db = Database::open(settings, &error);
        QVERIFY2(db, qPrintable(error));
        // The journal is written by now (WAL): it takes the file's mode.
        AccountStore(*db).create("Alice", "alice@example.com", "$argon2id$x", "avataaars2.svg", 1);
        // Checked while the connection is open, since SQLite normally removes the -wal file when
        // the last connection closes.
        QVERIFY(QFileInfo::exists(settings.sqlitePath + QStringLiteral("-wal")));
        QCOMPARE(QFile::permissions(settings.sqlitePath + QStringLiteral("-wal")) & others, QFileDevice::Permissions());
    }
    QCOMPARE(QFile::permissions(dir.filePath(QStringLiteral("state"))) & others, QFileDevice::Permissions());
    // QFile also reports the current user's rights as separate flags; the mask drops them, so the
    // comparison is exactly read and write for the owner, mode 0600.
    QCOMPARE(QFile::permissions(settings.sqlitePath) & (ownerOnly | others), ownerOnly);

    // An operator who lets a group read the file (backups) keeps that.
    const auto groupReads = ownerOnly | QFile::ReadGroup;
    // Mode becomes 0640. Opening must tighten only files it creates, so the same mask has to give
    // this value again after the next opening.
    QVERIFY(QFile::setPermissions(settings.sqlitePath, groupReads));
    {
        auto db = Database::open(settings, &error);
        QVERIFY2(db, qPrintable(error));
    }
    QCOMPARE(QFile::permissions(settings.sqlitePath) & (ownerOnly | others), groupReads);
}

void DatabaseTest::innerRollbackDoomsTheOuterTransaction()
{
    auto db = open();
    QVERIFY(db);
    AccountStore store(*db);
    {
        Transaction outer(*db);
        QVERIFY(store.create("Alice", "alice@example.com", "h", "avataaars1.svg", 1) > 0);
        {
            // The inner transaction shares the outer one's fate: leaving it without a commit marks
            // the whole as lost, though Alice's row was written before it began.
            Transaction inner(*db);
            QVERIFY(store.create("Bruno", "bruno@example.com", "h", "avataaars1.svg", 1) > 0);
            // leaves without commit: rolled back
        }
        // commit() must report the failure; a caller that took it for success would believe Alice
        // was stored.
        QVERIFY(!outer.commit());
    }
    QVERIFY(!store.byEmail("alice@example.com"));
    QVERIFY(!store.byEmail("bruno@example.com"));

    // A duplicate address is refused by the schema itself.
    QVERIFY(store.create("Chloe", "chloe@example.com", "h", "avataaars1.svg", 1) > 0);
    // A refused creation gives 0, where a successful one gives an id above 0.
    QCOMPARE(store.create("Chloe2", "chloe@example.com", "h", "avataaars1.svg", 1), qint64(0));
    // The address is new, but the name key ignores case, so "CHLOE" clashes with "Chloe".
    QCOMPARE(store.create("CHLOE", "other@example.com", "h", "avataaars1.svg", 1), qint64(0));
}

// Each row would break or change its meaning if it were pasted into the SQL text instead of bound:
// quotes that end a string, comment marks, LIKE wildcards, the placeholder styles of the drivers,
// and characters outside ASCII.
void DatabaseTest::valuesAreStoredVerbatim_data()
{
    QTest::addColumn<QString>("pseudo");
    QTest::addColumn<QString>("email");
    QTest::newRow("quote") << "o'hara" << "o'hara@example.com";
    QTest::newRow("drop table") << "x');DROP--" << "a'||(SELECT'x')@b.cd";
    QTest::newRow("comment and semicolon") << "a;--/*b*/" << "a;--@b.cd";
    QTest::newRow("backslash and percent") << "\\%_%\\" << "100%@b.cd";
    QTest::newRow("placeholder look-alike") << ":id?$1" << ":email@b.cd";
    QTest::newRow("unicode") << QString::fromUtf8("Zoé🂡") << QString::fromUtf8("zoé@exemple.fr");
}

void DatabaseTest::valuesAreStoredVerbatim()
{
    QFETCH(QString, pseudo);
    QFETCH(QString, email);
    auto db = open();
    QVERIFY(db);
    AccountStore store(*db);
    const qint64 id = store.create(pseudo, email, "hash", "avataaars1.svg", 1);
    QVERIFY(id > 0);
    const auto back = store.byPseudo(pseudo);
    QVERIFY(back);
    QCOMPARE(back->id, id);
    QCOMPARE(back->pseudo, pseudo);
    QCOMPARE(back->email, email);
    // The same text goes through an UPDATE as well, since the creation only covered the INSERT.
    QVERIFY(store.setBanner(id, pseudo));
    QCOMPARE(store.byEmail(email)->banner, pseudo);
    QVERIFY(!store.byPseudo("x"));  // a wildcard in a stored value matches nothing else
    QSqlQuery q = db->query();
    QVERIFY(db->run(q, QStringLiteral("SELECT COUNT(*) FROM accounts")));
    QVERIFY(q.next());
    // One row left shows that the table survived the text with DROP in it and that nothing extra
    // was inserted.
    QCOMPARE(q.value(0).toInt(), 1);
}

void DatabaseTest::unreachableServerIsAnErrorNotACrash()
{
    DatabaseSettings settings;
    settings.driver = DatabaseSettings::Driver::Postgresql;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = 1;  // nothing listens there
    // A recognisable password, so that the error text can be searched for it below: that text may
    // end up in a log.
    settings.password = QStringLiteral("secret-that-must-not-leak");
    QString error;
    auto db = Database::open(settings, &error);
    QVERIFY(!db);
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(settings.password));
}

// A refused statement (a duplicate key) leaves the database up; a write the
// file refuses marks it read-only until a reconnection finds it writable.
void DatabaseTest::refusedWritesMarkTheDatabaseUntilReconnected()
{
    auto db = open();
    QVERIFY(db);
    QSqlQuery q = db->query();
    const QString insert = "INSERT INTO accounts (pseudo, pseudo_key, email, password_hash, avatar, created_at)"
                           " VALUES (:p, :k, :e, 'h', 'a', 1)";
    const SqlBindings values = {{":p", "Ana"}, {":k", "ana"}, {":e", "ana@example.com"}};
    QVERIFY(db->run(q, insert, values));
    // The same values again break a uniqueness rule. The statement fails, but the database itself
    // is sound, so it stays up and no fault is counted.
    QVERIFY(!db->run(q, insert, values));
    QVERIFY(db->isUp());
    QCOMPARE(db->faults(), quint64(0));
    if (TestBackend::usesPostgres()) {
        // Both settings belong to the connection and not to the stored data, so a new connection
        // starts without them and can write again.
        QVERIFY(db->run(q, "SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"));
    } else {
        QVERIFY(db->run(q, "PRAGMA query_only = 1"));
    }
    // Bob is new, so a duplicate key cannot be the cause: only the read-only state can refuse this
    // insert, and it counts as the first fault.
    QVERIFY(!db->run(q, insert, {{":p", "Bob"}, {":k", "bob"}, {":e", "bob@example.com"}}));
    QCOMPARE(db->health(), Database::Health::ReadOnly);
    QCOMPARE(db->faults(), quint64(1));
    // A new connection takes writes again.
    QString why;
    QVERIFY2(db->reconnect(&why), qPrintable(why));
    QVERIFY(db->isUp());
    // The old query belongs to the connection that was replaced, so a new one is taken before
    // running. Bob's insert succeeds now, which also shows that the refused attempt left nothing
    // behind.
    QVERIFY(db->run(q = db->query(), insert, {{":p", "Bob"}, {":k", "bob"}, {":e", "bob@example.com"}}));
}

void DatabaseTest::sqliteFileAndFolderAreTheOwnersOnly()
{
    if (TestBackend::usesPostgres()) QSKIP("SQLite's file");
    DatabaseSettings settings;
    // Nothing else creates "made-here", so its mode is the one that opening the database gave it.
    settings.sqlitePath = backend_.tempPath() + "/made-here/accounts.sqlite";
    QString error;
    {
        auto db = Database::open(settings, &error);
        QVERIFY2(db, qPrintable(error));
        QSqlQuery q = db->query();
        // A real write before closing, so that the modes are checked on a database that has been
        // used.
        QVERIFY(db->run(q, "INSERT INTO schema_migrations (version, applied_at) VALUES (999, 1)"));
    }
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                        QFile::WriteOther | QFile::ExeOther;
    const QFileDevice::Permissions folder = QFileInfo(backend_.tempPath() + "/made-here").permissions();
    QVERIFY(!(folder & others));
    // On a folder the execute right is the right to enter it; without it the owner could not open
    // the file inside.
    QVERIFY(folder.testFlags(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const QStringList files = QDir(backend_.tempPath() + "/made-here").entryList(QDir::Files);
    QVERIFY(files.contains("accounts.sqlite"));
    // Checks whatever lies in the folder and not just the database, so a journal left beside it
    // may not be readable by others either.
    for (const QString& file : files) {
        const QFileDevice::Permissions mode = QFileInfo(backend_.tempPath() + "/made-here/" + file).permissions();
        QVERIFY2(!(mode & others), qPrintable(file));
        QVERIFY2(mode.testFlags(QFile::ReadOwner | QFile::WriteOwner), qPrintable(file));
    }
}

// Runs on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(DatabaseTest)
#include "tst_accounts_database.moc"
