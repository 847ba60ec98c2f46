#pragma once
// The public queue of one game mode. Players wait alone or as a pair of
// partners (a two-player lobby); entries are packed first come, first
// served into tables of four. A full table starts at once; a table that
// has waited long enough counts down and then starts with bots.
#include "ServerConfig.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVector>

class ClientConnection;

struct QueueEntry {
    QVector<ClientConnection*> players;  // one, or two partners
    QString lobbyCode;                   // the lobby a pair came from
    qint64 joinedMs = 0;
};

class Matchmaker : public QObject {
    Q_OBJECT
public:
    Matchmaker(const QString& mode, const ServerConfig& config, QObject* parent);

    void join(QueueEntry entry);
    // Removes the entry holding `player`; returns it (empty players if none).
    QueueEntry leave(ClientConnection* player);
    int waitingPlayers() const;

signals:
    void tableReady(const QString& mode, const QVector<QueueEntry>& entries);

private:
    struct Table {
        QVector<int> entries;  // indexes into entries_
        int players = 0;
        qint64 oldestMs = 0;
    };
    QVector<Table> pack() const;
    void update(bool announce);
    void announce(const QVector<Table>& tables);

    QString mode_;
    ServerConfig config_;
    QVector<QueueEntry> entries_;
    QElapsedTimer clock_;
    QTimer ticker_;
};
