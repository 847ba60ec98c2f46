#pragma once
// One connection to Redis on the event loop (hiredis's asynchronous
// context, driven by socket notifiers): commands with a callback each, or
// a subscriber's messages. The password, when there is one, goes first on
// every connection; it is never logged. A lost connection is made again
// after a pause; commands sent while it is down fail at once.
#include "ClusterSettings.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

struct redisAsyncContext;
class QSocketNotifier;

struct RedisReply {
    enum class Type { None, Nil, Error, Status, Integer, String, Array };
    Type type = Type::None;  // None: no answer (the link went down)
    QByteArray text;
    qint64 integer = 0;
    QList<RedisReply> elements;
    bool ok() const { return type != Type::None && type != Type::Error; }
};

class RedisClient : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void(const RedisReply&)>;

    explicit RedisClient(const RedisSettings& settings, QObject* parent = nullptr);
    ~RedisClient() override;

    bool isConnected() const { return connected_; }
    // Queued in order; `done` runs on this thread with the reply (type None
    // when the connection is down or goes down first).
    void command(const QList<QByteArray>& arguments, Callback done = {});
    // Turns this connection into a subscriber of `channel` (kept across
    // reconnections); its messages arrive through messageReceived.
    void subscribe(const QByteArray& channel);

signals:
    void connected();
    void disconnected();
    void messageReceived(const QByteArray& channel, const QByteArray& payload);

private:
    friend struct RedisEvents;
    void connectNow();
    void onConnected(bool ok);
    void onDisconnected();
    void becomeReady();
    void onSubscriberReply(const RedisReply& reply);
    void watch(bool read, bool enable);

    RedisSettings settings_;
    redisAsyncContext* context_ = nullptr;
    QSocketNotifier* readNotifier_ = nullptr;
    QSocketNotifier* writeNotifier_ = nullptr;
    bool connected_ = false;
    bool destroying_ = false;
    bool warnedDown_ = false;
    bool warnedRefused_ = false;
    QSet<QByteArray> channels_;
    QTimer retry_;
};
