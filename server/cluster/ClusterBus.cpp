/*
 * Keeps a local picture of which accounts are connected to the other instances, and carries
 * messages between instances over Redis. Two paths feed the picture: presence messages change it
 * at once, and a periodic refresh reads every instance's key and set again, which repairs whatever
 * a lost message left wrong. Both end in setMirror(), the one place that changes the mirror and
 * its counts. Only these two are guarded by the lock; the local accounts and the table of living
 * runs are used without it, so they belong to the object's own thread.
 */
#include "ClusterBus.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRandomGenerator>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcRedis)

namespace {

const QByteArray kPrefix = "coinche:";
// Built from kPrefix, so it must stay below it: constants of one file are initialised from top to
// bottom.
const QByteArray kInstances = kPrefix + "instances";
const QByteArray kPresenceChannel = kPrefix + "presence";

QByteArray number(qint64 value) { return QByteArray::number(value); }

} // namespace

// The random part, in base 36, makes each run's incarnation differ, as in "a#1x9k". instanceOf()
// cuts at the first '#', and presence messages are split at spaces, so an instance name must hold
// neither. Two connections are used because a Redis connection that has subscribed is reserved for
// receiving messages.
ClusterBus::ClusterBus(const ClusterSettings& settings, QObject* parent)
    : QObject(parent), settings_(settings),
      incarnation_(settings.instance + QLatin1Char('#') +
                   QString::number(QRandomGenerator::system()->generate64(), 36)),
      commands_(settings.redis), subscriber_(settings.redis)
{
    connect(&subscriber_, &RedisClient::messageReceived, this, &ClusterBus::onMessage);
    subscriber_.subscribe(kPresenceChannel);
    subscriber_.subscribe(deliveryChannel(settings_.instance));
    subscriber_.subscribe(kPrefix + "relay:" + settings_.instance.toUtf8());
    // After a reconnection (or Redis's own restart) this instance's part is
    // written again whole.
    connect(&commands_, &RedisClient::connected, this, &ClusterBus::announce);
    connect(&refresh_, &QTimer::timeout, this, &ClusterBus::refresh);
    // Started here as well as in announce(), so that elapsed() has a valid start before the first
    // connection.
    connectedSince_.start();
    refresh_.start(kRefreshMs);
}

QByteArray ClusterBus::presenceKey(const QString& instance) const { return kPrefix + "presence:" + instance.toUtf8(); }
QByteArray ClusterBus::aliveKey(const QString& instance) const { return kPrefix + "alive:" + instance.toUtf8(); }
QByteArray ClusterBus::deliveryChannel(const QString& instance) const
{
    return kPrefix + "deliver:" + instance.toUtf8();
}

// The order counts: the clock restarts before refresh() can judge anyone by it, and the set is
// rewritten before "sync" tells the others to read it.
void ClusterBus::announce()
{
    connectedSince_.start();
    const QByteArray me = settings_.instance.toUtf8();
    commands_.command({"SET", aliveKey(settings_.instance), incarnation_.toUtf8(), "PX", number(kAliveMs)});
    commands_.command({"SADD", kInstances, me});
    // Clears what an earlier run under this name left, or accounts that went offline while Redis
    // was out of reach.
    commands_.command({"DEL", presenceKey(settings_.instance)});
    QList<QByteArray> add{"SADD", presenceKey(settings_.instance)};
    for (qint64 account : std::as_const(local_)) add.append(number(account));
    // Two elements are just the command and the key, and SADD without a member is an error.
    if (add.size() > 2) commands_.command(add);
    commands_.command({"PUBLISH", kPresenceChannel, "sync " + me});
    refresh();
    emit rejoined();
}

// Expects one call for an account's first connection; repeats do nothing. local_ is updated
// whatever the state of Redis, since announce() writes it whole on the next connection. Account 42
// on instance "a" is published as "+ a 42".
void ClusterBus::accountOnline(qint64 accountId)
{
    if (local_.contains(accountId)) return;
    local_.insert(accountId);
    commands_.command({"SADD", presenceKey(settings_.instance), number(accountId)});
    commands_.command({"PUBLISH", kPresenceChannel, "+ " + settings_.instance.toUtf8() + ' ' + number(accountId)});
}

void ClusterBus::accountOffline(qint64 accountId)
{
    if (!local_.remove(accountId)) return;
    commands_.command({"SREM", presenceKey(settings_.instance), number(accountId)});
    commands_.command({"PUBLISH", kPresenceChannel, "- " + settings_.instance.toUtf8() + ' ' + number(accountId)});
}

bool ClusterBus::onlineElsewhere(qint64 accountId) const
{
    QMutexLocker lock(&mirrorLock_);
    return remoteCounts_.value(accountId) > 0;
}

// Targets are collected under the lock and published to after it is released. Redis does not keep
// published messages, so an instance not subscribed at that moment misses this one.
void ClusterBus::deliverElsewhere(qint64 accountId, const QJsonObject& message)
{
    QStringList targets;
    {
        QMutexLocker lock(&mirrorLock_);
        for (auto it = mirror_.cbegin(); it != mirror_.cend(); ++it)
            if (it->contains(accountId)) targets.append(it.key());
    }
    if (targets.isEmpty()) return;
    // The id travels as text because a JSON number read as a double is exact only up to 2^53;
    // onMessage() parses it back.
    const QByteArray payload =
        QJsonDocument(QJsonObject{{"account", QString::number(accountId)}, {"message", message}})
            .toJson(QJsonDocument::Compact);
    for (const QString& target : std::as_const(targets))
        commands_.command({"PUBLISH", deliveryChannel(target), payload});
}

// Alive again, and every other instance read: the living ones' sets are
// mirrored, the dead ones' dropped (and their leftovers cleared).
void ClusterBus::refresh()
{
    if (!commands_.isConnected()) return;
    commands_.command({"SET", aliveKey(settings_.instance), incarnation_.toUtf8(), "PX", number(kAliveMs)});
    commands_.command({"SMEMBERS", kInstances}, [this](const RedisReply& reply) {
        // An error reply says nothing about who is there, so the mirror is left as it is.
        if (reply.type != RedisReply::Type::Array) return;
        QSet<QString> seen;
        for (const RedisReply& element : reply.elements) {
            const QString instance = QString::fromUtf8(element.text);
            if (instance == settings_.instance || instance.isEmpty()) continue;
            seen.insert(instance);
            readInstance(instance);
        }
        QStringList gone;
        {
            // Names are gathered first because setMirror() takes this same non-recursive lock and
            // would deadlock, and would also change the hash being walked.
            QMutexLocker lock(&mirrorLock_);
            for (auto it = mirror_.cbegin(); it != mirror_.cend(); ++it)
                if (!seen.contains(it.key())) gone.append(it.key());
        }
        for (const QString& instance : std::as_const(gone)) setMirror(instance, {});
        // Just after a reconnection the list of instances may still be filling up, so a missing
        // name counts as a death only after kAliveMs.
        if (connectedSince_.elapsed() < kAliveMs) return;
        const QHash<QString, QString> known = alive_;
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            if (!seen.contains(it.key())) {
                // Removed before the signal, so that a slot asking isAlive() or queueHome() gets
                // the new answer. The loop walks a copy for the same reason.
                alive_.remove(it.key());
                emit instanceGone(it.key(), it.value());
            }
    });
}

void ClusterBus::readInstance(const QString& instance)
{
    commands_.command({"GET", aliveKey(instance)}, [this, instance](const RedisReply& alive) {
        // Only a value or a missing key tells something about the instance; on an error nothing is
        // concluded.
        if (alive.type != RedisReply::Type::String && alive.type != RedisReply::Type::Nil) return;
        const QString incarnation = QString::fromUtf8(alive.text);
        const QString before = alive_.value(instance);
        // Started again under the same name: the run before died.
        if (!before.isEmpty() && before != incarnation &&
            !(incarnation.isEmpty() && connectedSince_.elapsed() < kAliveMs)) {
            alive_.remove(instance);
            emit instanceGone(instance, before);
        }
        // Back from an outage of Redis itself, the others may not have
        // written their key again yet: none is judged dead meanwhile.
        if (incarnation.isEmpty() && connectedSince_.elapsed() < kAliveMs) return;
        if (incarnation.isEmpty()) {
            // Died without a word: its players are nowhere now. (Its set
            // stays for its next run to replace.)
            setMirror(instance, {});
            return;
        }
        alive_.insert(instance, incarnation);
        commands_.command({"SMEMBERS", presenceKey(instance)}, [this, instance](const RedisReply& members) {
            if (members.type != RedisReply::Type::Array) return;
            QSet<qint64> accounts;
            for (const RedisReply& member : members.elements) accounts.insert(member.text.toLongLong());
            setMirror(instance, accounts);
        });
    });
}

void ClusterBus::onMessage(const QByteArray& channel, const QByteArray& payload)
{
    if (channel == kPresenceChannel) {
        const QList<QByteArray> parts = payload.split(' ');
        if (parts.size() < 2) return;
        const QString instance = QString::fromUtf8(parts[1]);
        // This instance is subscribed to the channel it publishes on, so its own messages come
        // back.
        if (instance == settings_.instance) return;
        // "sync a" has two parts and "+ a 42" three, so this must come before the count is
        // checked.
        if (parts[0] == "sync") return readInstance(instance);
        if (parts.size() != 3) return;
        bool ok = false;
        const qint64 account = parts[2].toLongLong(&ok);
        if (!ok) return;
        // A copy is edited because setMirror() finds the change by comparing the new set with the
        // mirror.
        QSet<qint64> accounts;
        {
            QMutexLocker lock(&mirrorLock_);
            accounts = mirror_.value(instance);
        }
        if (parts[0] == "+") accounts.insert(account);
        else if (parts[0] == "-") accounts.remove(account);
        else return;
        return setMirror(instance, accounts);
    }
    if (channel == kPrefix + "relay:" + settings_.instance.toUtf8()) {
        const QJsonObject envelope = QJsonDocument::fromJson(payload).object();
        if (!envelope.isEmpty()) emit relayed(envelope);
        return;
    }
    if (channel != deliveryChannel(settings_.instance)) return;
    const QJsonObject envelope = QJsonDocument::fromJson(payload).object();
    bool ok = false;
    const qint64 account = envelope.value(QLatin1String("account")).toString().toLongLong(&ok);
    const QJsonObject message = envelope.value(QLatin1String("message")).toObject();
    if (!ok || account <= 0 || message.isEmpty()) {
        qCWarning(lcRedis) << "unreadable delivery from another instance: dropped";
        return;
    }
    emit delivery(account, message);
}

// Only the differences touch the counts. If "a" and "b" both hold account 42 its count is 2; when
// "a" loses it the count is 1 and the account is still online elsewhere; when "b" does too, the
// entry goes.
void ClusterBus::setMirror(const QString& instance, const QSet<qint64>& accounts)
{
    bool changed = false;
    {
        QMutexLocker lock(&mirrorLock_);
        const QSet<qint64> before = mirror_.value(instance);
        if (before == accounts) return;
        changed = true;
        for (qint64 account : before)
            if (!accounts.contains(account) && --remoteCounts_[account] <= 0) remoteCounts_.remove(account);
        for (qint64 account : accounts)
            if (!before.contains(account)) ++remoteCounts_[account];
        if (accounts.isEmpty()) mirror_.remove(instance);
        else mirror_.insert(instance, accounts);
    }
    // Emitted after the lock is released, since a slot may call onlineElsewhere(), which takes it.
    if (changed) emit presenceChanged();
}

// alive_ never holds this instance's own name, so it is added here. With "b" and "c" alive,
// instance "a" answers "a", and so do the others once they have seen it.
QString ClusterBus::queueHome() const
{
    QStringList living = alive_.keys();
    living.append(settings_.instance);
    std::sort(living.begin(), living.end());
    return living.first();
}

void ClusterBus::relay(const QString& instance, const QJsonObject& envelope)
{
    commands_.command({"PUBLISH", kPrefix + "relay:" + instance.toUtf8(),
                       QJsonDocument(envelope).toJson(QJsonDocument::Compact)});
}

void ClusterBus::setRecord(const QByteArray& key, const QString& value, int lifetimeMs)
{
    commands_.command({"SET", kPrefix + key, value.toUtf8(), "PX", number(lifetimeMs)});
}

// A missing record and a failed read both give an empty string, so `done` cannot tell them apart.
void ClusterBus::readRecord(const QByteArray& key, std::function<void(const QString& value)> done)
{
    commands_.command({"GET", kPrefix + key}, [done = std::move(done)](const RedisReply& reply) {
        done(reply.type == RedisReply::Type::String ? QString::fromUtf8(reply.text) : QString());
    });
}

void ClusterBus::claimRecord(const QByteArray& key, const QString& value, int lifetimeMs,
                             std::function<void(std::optional<bool> claimed)> done)
{
    // NX and PX in one command make the claim and its expiry a single step. The value is not
    // compared: claiming again what one already holds also gives false.
    commands_.command({"SET", kPrefix + key, value.toUtf8(), "NX", "PX", number(lifetimeMs)},
                      [done = std::move(done)](const RedisReply& reply) {
                          if (reply.type == RedisReply::Type::Status) return done(true);
                          if (reply.type == RedisReply::Type::Nil) return done(false);
                          done(std::nullopt);
                      });
}
