#pragma once

// A scripted game server for the family tests: a RecordingServer bound to one
// client that plays frames to it, waits until the client has read them, and
// answers questions about what the client sent.

#include "LoopbackServers.h"
#include "NetworkManager.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>
#include <QTest>

class ScriptedPeer : public RecordingServer
{
public:
    explicit ScriptedPeer(NetworkManager &client)
        : client_(client)
    {
        connect(&client, &NetworkManager::messageReceived, this, [this] { ++delivered_; });
    }

    // Connects the client and waits for the link.
    bool start()
    {
        client_.connectToServer(url());
        return QTest::qWaitFor([this] { return client_.connected() && connectionCount() > 0; });
    }

    // Sends the frames in order; true once the client has read every one.
    bool play(const QList<QJsonObject> &frames)
    {
        QList<QByteArray> raw;
        for (const QJsonObject &frame : frames)
            raw.append(QJsonDocument(frame).toJson(QJsonDocument::Compact));
        return playRaw(raw);
    }

    bool play(const QJsonObject &frame) { return play(QList<QJsonObject>{frame}); }

    bool playRaw(const QList<QByteArray> &frames)
    {
        const int target = delivered_ + int(frames.size());
        for (const QByteArray &frame : frames)
            sendToLatest(frame);
        return QTest::qWaitFor([this, target] { return delivered_ >= target; });
    }

    // Everything the client had sent before this call has arrived once it
    // returns: a marker sent after it comes back last on the same stream.
    bool flush()
    {
        const int before = int(received().size());
        if (!client_.sendMessage({{QStringLiteral("type"), QStringLiteral("__marker")}}))
            return true;  // not connected: nothing can be on the way
        return QTest::qWaitFor([this, before] {
            for (int i = before; i < received().size(); ++i) {
                if (typeOf(received().at(i)) == QLatin1String("__marker"))
                    return true;
            }
            return false;
        });
    }

    // What the client sent, markers left out.
    QList<QJsonObject> sent() const
    {
        QList<QJsonObject> messages;
        for (const QJsonObject &message : received()) {
            if (typeOf(message) != QLatin1String("__marker"))
                messages.append(message);
        }
        return messages;
    }

    QList<QJsonObject> sent(const QString &type) const { return received(type); }

    QStringList sentTypes() const
    {
        QStringList types;
        for (const QJsonObject &message : sent())
            types.append(typeOf(message));
        return types;
    }

    bool waitForSent(const QString &type, int count = 1)
    {
        return QTest::qWaitFor([this, type, count] { return sent(type).size() >= count; });
    }

private:
    NetworkManager &client_;
    int delivered_ = 0;
};
