#pragma once
// The coinche-server under soak: its settings (an SQLite accounts database
// with cheap password hashing, mail to an outbox), the accounts the clients
// sign in to, the process itself and, after the run, the statistics the
// database holds.
#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

struct PlayerPlan;

struct StoredStats {
    qint64 gamesPlayed = 0;
    qint64 gamesWon = 0;
};

class SoakServer {
public:
    explicit SoakServer(const QString& workDir);
    ~SoakServer();

    // Creates the database with these accounts. False with a reason on failure.
    bool createAccounts(const QList<PlayerPlan>& players, QString* error);
    // Starts the server and waits for the port it listens on; 0 on failure.
    quint16 start(const QString& program, const QStringList& options);
    qint64 pid() const { return process_.processId(); }
    bool running() const { return process_.state() == QProcess::Running; }
    // SIGTERM, then SIGKILL after `graceMs`. Returns how it ended.
    QString stop(int graceMs);
    // Per pseudonym, both modes added up; read once the server has stopped.
    QHash<QString, StoredStats> readStats(QString* error) const;
    QString logPath() const;

private:
    QString workDir_;
    QString settingsPath_;
    QString databasePath_;
    QProcess process_;
};
