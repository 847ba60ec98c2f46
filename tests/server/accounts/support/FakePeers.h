/*
 * Records what the code under test pushes: a test puts ids in the public online set, isOnline
 * answers from it, and deliver appends to one list in call order, whether or not the id is online.
 */
#pragma once
// The game server's side of AccountPeers: who is online, and what was pushed
// to whom.
#include "AccountPeers.h"

#include <QList>
#include <QSet>

struct Delivery {
    qint64 accountId;
    QJsonObject message;
};

class FakePeers : public AccountPeers {
public:
    bool isOnline(qint64 accountId) const override { return online.contains(accountId); }
    void deliver(qint64 accountId, const QJsonObject& message) override
    {
        delivered.append({accountId, message});
    }

    // An empty type matches every message sent to the account.
    QList<QJsonObject> deliveredTo(qint64 accountId, const QString& type = {}) const
    {
        QList<QJsonObject> out;
        for (const Delivery& d : delivered)
            if (d.accountId == accountId && (type.isEmpty() || d.message.value("type").toString() == type))
                out.append(d.message);
        return out;
    }

    QSet<qint64> online;
    QList<Delivery> delivered;
};
