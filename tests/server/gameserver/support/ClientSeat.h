#pragma once
// The real client's NetworkManager at a seat, doing what the window does
// with it: connect, register, build the GameModel on "gameFound". It keeps
// the messages it received and hands them to an AutoPlayer, which answers
// (when `player.answering` is set) through the NetworkManager's own requests.
#include "AutoPlayer.h"
#include "NetworkManager.h"

#include <QJsonObject>
#include <QList>
#include <QStringList>

class ClientSeat : public QObject {
    Q_OBJECT
public:
    explicit ClientSeat(quint32 seed, QObject* parent = nullptr);

    bool connectAndRegister(quint16 port, const QString& pseudo);
    // Waits for the next unread message of `type`; empty on time-out.
    QJsonObject waitFor(const QString& type, int timeoutMs = 5000);
    QList<QJsonObject> received;
    int cursor = 0;
    QStringList errors;  // errorOccurred texts

    NetworkManager network;
    AutoPlayer player;  // follows every message; answers only when told to
};
