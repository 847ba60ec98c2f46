/*
 * Prepares a scratch directory for a server process, runs it and reads its database afterwards.
 * The constructor writes the settings file, createAccounts() fills the database that file names,
 * and start() launches the program with it. This object and the process communicate through files:
 * start() finds the port in the log, and readStats() takes the results from the database.
 */
#include "SoakServer.h"

#include "AccountStore.h"
#include "Database.h"
#include "PasswordHasher.h"
#include "SoakClient.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// libsodium's smallest Argon2id cost: hundreds of sign-ins stay cheap.
HashingSettings cheapHashing()
{
    HashingSettings hashing;
    hashing.opsLimit = 1;
    hashing.memLimitBytes = 8192;
    return hashing;
}

} // namespace

SoakServer::SoakServer(const QString& workDir)
    : workDir_(workDir), settingsPath_(QDir(workDir).filePath("server.ini")),
      databasePath_(QDir(workDir).filePath("accounts.sqlite"))
{
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue("accounts/database/driver", "sqlite");
    settings.setValue("accounts/database/path", databasePath_);
    settings.setValue("accounts/mail/backend", "outbox");
    settings.setValue("accounts/mail/outbox", QDir(workDir).filePath("outbox"));
    // Both sides take their cost from cheapHashing(), so the server is configured with the values
    // createAccounts() hashes with.
    settings.setValue("accounts/hashing/opsLimit", quint64(cheapHashing().opsLimit));
    settings.setValue("accounts/hashing/memLimitBytes", quint64(cheapHashing().memLimitBytes));
    settings.sync();
    // Merging puts stderr in the log too. Output goes to the file, so start() has to look for the
    // port there.
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(logPath());
}

SoakServer::~SoakServer()
{
    // Gives the process five seconds to end by itself; ~QProcess would kill it outright.
    if (running()) stop(5000);
}

QString SoakServer::logPath() const { return QDir(workDir_).filePath("server.log"); }

bool SoakServer::createAccounts(const QList<PlayerPlan>& players, QString* error)
{
    DatabaseSettings settings;
    settings.driver = DatabaseSettings::Driver::Sqlite;
    settings.sqlitePath = databasePath_;
    const std::unique_ptr<Database> db = Database::open(settings, error);
    if (!db) return false;
    AccountStore accounts(*db);
    const PasswordHasher hasher(cheapHashing());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const PlayerPlan& player : players) {
        // A player without an email gets no account, which is not an error.
        if (player.email.isEmpty()) continue;
        if (accounts.create(player.pseudo, player.email, hasher.hash(player.password), "avataaars2.svg", now) <= 0) {
            *error = QStringLiteral("account %1 not created").arg(player.pseudo);
            return false;
        }
    }
    return true;
}

quint16 SoakServer::start(const QString& program, const QStringList& options)
{
    // Port 0 lets the system pick a free port, so the real number has to come from the log.
    process_.start(program, QStringList{"--host", "127.0.0.1", "--port", "0", "--settings", settingsPath_} + options);
    if (!process_.waitForStarted(10000)) return 0;
    // The server says where it listens on its first line.
    static const QRegularExpression listening(QStringLiteral("ws://127\\.0\\.0\\.1:(\\d+)"));
    QDeadlineTimer deadline(30000);
    while (!deadline.hasExpired() && running()) {
        QFile log(logPath());
        if (log.open(QIODevice::ReadOnly)) {
            const auto match = listening.match(QString::fromUtf8(log.readAll()));
            if (match.hasMatch()) return quint16(match.captured(1).toUInt());
        }
        // Serves as the pause between polls, but returns early if the process dies and updates the
        // state running() tests.
        process_.waitForFinished(100);
    }
    // After an expired deadline the process is still running, until stop() or the destructor ends
    // it.
    return 0;
}

QString SoakServer::stop(int graceMs)
{
    if (!running()) {
        return QStringLiteral("had already ended (exit %1, %2)")
            .arg(process_.exitCode())
            .arg(process_.exitStatus() == QProcess::NormalExit ? "normal" : "crash");
    }
    process_.terminate();
    if (process_.waitForFinished(graceMs)) {
        return QStringLiteral("stopped on SIGTERM (exit %1, %2)")
            .arg(process_.exitCode())
            .arg(process_.exitStatus() == QProcess::NormalExit ? "normal" : "signal");
    }
    process_.kill();
    // Waits for the killed process to be gone; with a grace of 5000 ms, stop() can block for about
    // ten seconds.
    process_.waitForFinished(5000);
    return QStringLiteral("did not stop within %1 ms of SIGTERM; killed").arg(graceMs);
}

QHash<QString, StoredStats> SoakServer::readStats(QString* error) const
{
    QHash<QString, StoredStats> stats;
    const QString connection = QStringLiteral("soak-stats");
    {
        // The inner scope destroys the query and the handle before removeDatabase(), which
        // requires that nothing still uses the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", connection);
        db.setDatabaseName(databasePath_);
        db.setConnectOptions("QSQLITE_OPEN_READONLY");
        if (!db.open()) {
            *error = db.lastError().text();
        } else {
            QSqlQuery query(db);
            if (!query.exec("SELECT a.pseudo, s.games_played, s.games_won FROM player_stats s "
                            "JOIN accounts a ON a.id = s.account_id")) {
                *error = query.lastError().text();
            }
            // After a failed exec() next() returns false, so the result stays empty and only the
            // error tells.
            while (query.next()) {
                // A new pseudonym starts at zero and further rows add up: 12 and 5 games played
                // give 17.
                StoredStats& entry = stats[query.value(0).toString()];
                entry.gamesPlayed += query.value(1).toLongLong();
                entry.gamesWon += query.value(2).toLongLong();
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return stats;
}
