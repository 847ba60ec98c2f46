#pragma once
// What the instances of one service tell each other through Redis: which
// accounts are connected where (presence), and messages for an account
// connected to another instance (friend requests, invitations, unlocked
// achievements). Each instance keeps its own accounts in a Redis set, says
// it is alive with a key that expires, and announces each change on a
// channel; the others mirror it, and drop the mirror of an instance whose
// key expired (it died). The mirror is read under a lock, from any thread.
#include "RedisClient.h"

#include <QElapsedTimer>
#include <QHash>
#include <QJsonObject>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>
#include <optional>

class ClusterBus : public QObject {
    Q_OBJECT
public:
    explicit ClusterBus(const ClusterSettings& settings, QObject* parent = nullptr);

    QString instance() const { return settings_.instance; }
    // This run of the instance: its name and a nonce. Links it relays are
    // known by it, so that a restart under the same name is not mistaken
    // for the run before.
    QString incarnation() const { return incarnation_; }
    QString incarnationOf(const QString& instance) const
    {
        return instance == settings_.instance ? incarnation_ : alive_.value(instance);
    }
    static QString instanceOf(const QString& incarnation) { return incarnation.section(QLatin1Char('#'), 0, 0); }
    // Up once both connections to Redis are.
    bool isConnected() const { return commands_.isConnected() && subscriber_.isConnected(); }

    // An account's first connection on this instance, and its last one gone.
    void accountOnline(qint64 accountId);
    void accountOffline(qint64 accountId);
    // Connected to another instance of the service (any thread).
    bool onlineElsewhere(qint64 accountId) const;
    // To every other instance where the account is connected.
    void deliverElsewhere(qint64 accountId, const QJsonObject& message);

    bool isAlive(const QString& instance) const { return instance == settings_.instance || alive_.contains(instance); }
    // The instance that holds the public queue: the first living one by name,
    // so that every instance names the same one.
    QString queueHome() const;

    // An envelope for another instance's relay channel (frames of players
    // whose socket is on one instance and whose game is on another).
    void relay(const QString& instance, const QJsonObject& envelope);
    // Short-lived shared records: what a lobby code or a waiting seat
    // points at (the instance that holds it).
    void setRecord(const QByteArray& key, const QString& value, int lifetimeMs);
    void readRecord(const QByteArray& key, std::function<void(const QString& value)> done);
    // Writes the record only if none is there: true when written, false
    // when another holds it, nothing when Redis does not answer.
    void claimRecord(const QByteArray& key, const QString& value, int lifetimeMs,
                     std::function<void(std::optional<bool> claimed)> done);

    // Timings, shortened by tests.
    // An instance silent this long is dead: five missed refreshes, so that a
    // busy machine's late turn of the loop is not taken for a death.
    static constexpr int kAliveMs = 5000;
    static constexpr int kRefreshMs = 1000;     // the alive key, and the mirror read again

signals:
    // A message another instance sends to an account connected here.
    void delivery(qint64 accountId, const QJsonObject& message);
    // The mirror changed (an account came or went elsewhere).
    void presenceChanged();
    void relayed(const QJsonObject& envelope);
    // Connected to Redis (again): what this instance records there is
    // written anew (Redis may have restarted empty).
    void rejoined();
    // An instance's run stopped saying it is alive, or another run took its
    // name: that run died.
    void instanceGone(const QString& instance, const QString& incarnation);

private:
    QByteArray presenceKey(const QString& instance) const;
    QByteArray aliveKey(const QString& instance) const;
    QByteArray deliveryChannel(const QString& instance) const;
    void announce();
    void refresh();
    void readInstance(const QString& instance);
    void onMessage(const QByteArray& channel, const QByteArray& payload);
    void setMirror(const QString& instance, const QSet<qint64>& accounts);

    ClusterSettings settings_;
    QString incarnation_;
    RedisClient commands_;
    RedisClient subscriber_;
    QTimer refresh_;
    QSet<qint64> local_;
    mutable QMutex mirrorLock_;
    QHash<QString, QSet<qint64>> mirror_;  // other instances' accounts
    QHash<qint64, int> remoteCounts_;       // how many other instances hold each
    QHash<QString, QString> alive_;         // the other instances seen alive, with their run
    QElapsedTimer connectedSince_;          // since the last connection to Redis
};
