/*
 * Runs one hiredis asynchronous context on the Qt event loop. hiredis asks for read or write
 * events through RedisEvents, watch() turns these into socket notifiers, and their activation
 * makes hiredis do the I/O and deliver replies, which convert() copies for the callbacks. context_
 * is null while there is no link; a failed or lost connection clears it and starts retry_, which
 * leads back to connectNow(). There the password is queued first, then the subscriptions kept in
 * channels_. connected_ turns true later than context_ is set: after the connection, or after the
 * password is accepted.
 */
#include "RedisClient.h"

#include <hiredis/async.h>
#include <hiredis/hiredis.h>

#include <QLoggingCategory>
#include <QSocketNotifier>

#include <memory>
#include <vector>

Q_LOGGING_CATEGORY(lcRedis, "coinche.server.redis")

namespace {

// Makes a deep copy, nested arrays included, because hiredis frees its reply once the callback
// returns. A null reply, which hiredis passes when the link ends first, stays None, and so does a
// type not listed here.
RedisReply convert(const redisReply* raw)
{
    RedisReply reply;
    if (!raw) return reply;
    switch (raw->type) {
    case REDIS_REPLY_NIL:
        reply.type = RedisReply::Type::Nil;
        break;
    case REDIS_REPLY_ERROR:
        reply.type = RedisReply::Type::Error;
        reply.text = QByteArray(raw->str, int(raw->len));
        break;
    case REDIS_REPLY_STATUS:
        reply.type = RedisReply::Type::Status;
        reply.text = QByteArray(raw->str, int(raw->len));
        break;
    case REDIS_REPLY_INTEGER:
        reply.type = RedisReply::Type::Integer;
        reply.integer = raw->integer;
        break;
    case REDIS_REPLY_STRING:
        reply.type = RedisReply::Type::String;
        reply.text = QByteArray(raw->str, int(raw->len));
        break;
    case REDIS_REPLY_ARRAY:
        reply.type = RedisReply::Type::Array;
        for (size_t i = 0; i < raw->elements; ++i) reply.elements.append(convert(raw->element[i]));
        break;
    default:
        break;
    }
    return reply;
}

constexpr int kRetryMs = 500;

} // namespace

// hiredis calls these to drive its socket through our event loop, and to
// report the connection's fate.
struct RedisEvents {
    // connectNow() stores the client in both context->data, read here, and ev.data, which the
    // event hooks below receive directly.
    static RedisClient* owner(const redisAsyncContext* context) { return static_cast<RedisClient*>(context->data); }
    static void addRead(void* data) { static_cast<RedisClient*>(data)->watch(true, true); }
    static void delRead(void* data) { static_cast<RedisClient*>(data)->watch(true, false); }
    static void addWrite(void* data) { static_cast<RedisClient*>(data)->watch(false, true); }
    static void delWrite(void* data) { static_cast<RedisClient*>(data)->watch(false, false); }
    // Removing both notifiers keeps them from outliving the socket descriptor they observe.
    static void cleanup(void* data)
    {
        auto* client = static_cast<RedisClient*>(data);
        client->watch(true, false);
        client->watch(false, false);
    }
    static void onConnect(const redisAsyncContext* context, int status)
    {
        owner(context)->onConnected(status == REDIS_OK);
    }
    static void onDisconnect(const redisAsyncContext* context, int)
    {
        owner(context)->onDisconnected();
    }
    static void onReply(redisAsyncContext* context, void* raw, void* data)
    {
        // Takes back the Callback allocated for this command, so it is freed after its single
        // reply even when it is empty or not run.
        std::unique_ptr<RedisClient::Callback> done(static_cast<RedisClient::Callback*>(data));
        // A client going away drops what it still waits for unanswered.
        if (*done && !owner(context)->destroying_) (*done)(convert(static_cast<redisReply*>(raw)));
    }
    // Runs again for each message on the channel, so it is registered with no per-call data to
    // free.
    static void onSubscriberReply(redisAsyncContext* context, void* raw, void*)
    {
        RedisClient* client = owner(context);
        if (client && !client->destroying_) client->onSubscriberReply(convert(static_cast<redisReply*>(raw)));
    }
};

RedisClient::RedisClient(const RedisSettings& settings, QObject* parent) : QObject(parent), settings_(settings)
{
    retry_.setSingleShot(true);
    connect(&retry_, &QTimer::timeout, this, &RedisClient::connectNow);
    connectNow();
}

RedisClient::~RedisClient()
{
    // Must be set before redisAsyncFree, which runs the pending and disconnect callbacks before it
    // returns; the flag also stops a new retry.
    destroying_ = true;
    if (context_) {
        // Pending callbacks run now with no reply; they must not reach us.
        redisAsyncContext* context = context_;
        context_ = nullptr;
        redisAsyncFree(context);
    }
}

void RedisClient::connectNow()
{
    context_ = redisAsyncConnect(settings_.host.toUtf8().constData(), settings_.port);
    // hiredis can return a context that already carries an error; it still has to be freed here.
    if (!context_ || context_->err) {
        if (!warnedDown_)
            qCWarning(lcRedis) << "Redis unreachable at" << settings_.host << settings_.port << ":"
                               << (context_ ? context_->errstr : "no memory");
        warnedDown_ = true;
        if (context_) redisAsyncFree(context_);
        context_ = nullptr;
        retry_.start(kRetryMs);
        return;
    }
    // The owner and hooks must be in place before the calls below, since setting the connect
    // callback and queuing a command already ask for write events.
    context_->data = this;
    context_->ev.data = this;
    context_->ev.addRead = RedisEvents::addRead;
    context_->ev.delRead = RedisEvents::delRead;
    context_->ev.addWrite = RedisEvents::addWrite;
    context_->ev.delWrite = RedisEvents::delWrite;
    context_->ev.cleanup = RedisEvents::cleanup;
    redisAsyncSetConnectCallback(context_, RedisEvents::onConnect);
    redisAsyncSetDisconnectCallback(context_, RedisEvents::onDisconnect);
    // Queued before the connection completes: the password goes first.
    if (!settings_.password.isEmpty()) {
        const QByteArray password = settings_.password.toUtf8();
        const char* argv[] = {"AUTH", password.constData()};
        // Explicit lengths let the password hold any byte, a zero included; 4 is the length of
        // AUTH.
        const size_t lengths[] = {4, size_t(password.size())};
        // Ready once the password is taken; refused, the connection goes
        // and is tried again later (said once).
        redisAsyncCommandArgv(
            context_, RedisEvents::onReply,
            new Callback([this](const RedisReply& reply) {
                if (reply.ok()) return becomeReady();
                // A None reply means the link went down, and onDisconnected() already handles the
                // retry.
                if (reply.type == RedisReply::Type::Error) {
                    if (!warnedRefused_) qCWarning(lcRedis) << "Redis refused the password";
                    warnedRefused_ = true;
                    if (context_) redisAsyncDisconnect(context_);
                }
            }),
            2, argv, lengths);
    }
    // A new connection knows no earlier subscription, so each channel is asked for again. hiredis
    // formats the command into its own buffer during the call, so these local arrays may go
    // afterwards.
    for (const QByteArray& channel : std::as_const(channels_)) {
        const char* argv[] = {"SUBSCRIBE", channel.constData()};
        const size_t lengths[] = {9, size_t(channel.size())};
        redisAsyncCommandArgv(context_, RedisEvents::onSubscriberReply, nullptr, 2, argv, lengths);
    }
}

// hiredis may ask repeatedly for the same event: enabling an existing notifier or disabling an
// absent one changes nothing.
void RedisClient::watch(bool read, bool enable)
{
    QSocketNotifier*& notifier = read ? readNotifier_ : writeNotifier_;
    if (!enable) {
        delete notifier;
        notifier = nullptr;
        return;
    }
    if (notifier || !context_) return;
    notifier = new QSocketNotifier(context_->c.fd, read ? QSocketNotifier::Read : QSocketNotifier::Write, this);
    connect(notifier, &QSocketNotifier::activated, this, [this, read] {
        if (!context_) return;
        if (read) redisAsyncHandleRead(context_);
        else redisAsyncHandleWrite(context_);
    });
}

void RedisClient::onConnected(bool ok)
{
    if (!ok) {
        // hiredis frees the context after this call.
        // Said once per outage, not at every retry.
        if (!warnedDown_) qCWarning(lcRedis) << "Redis connection failed:" << (context_ ? context_->errstr : "");
        warnedDown_ = true;
        // Cleared at once so that command() and subscribe() cannot use the dying context before
        // the retry.
        context_ = nullptr;
        if (!destroying_) retry_.start(kRetryMs);
        return;
    }
    // With a password set, readiness waits for the AUTH reply handled in connectNow().
    if (settings_.password.isEmpty()) becomeReady();
}

void RedisClient::becomeReady()
{
    connected_ = true;
    if (warnedDown_) qCInfo(lcRedis) << "Redis connection back";
    warnedDown_ = false;
    warnedRefused_ = false;
    emit connected();
}

void RedisClient::onDisconnected()
{
    // hiredis frees the context after this call.
    context_ = nullptr;
    // Tells a working link from one that ended before becomeReady(), such as after a refused
    // password: the latter retries without a disconnected signal, as connected was not emitted.
    const bool was = connected_;
    connected_ = false;
    if (destroying_) return;
    if (was) qCWarning(lcRedis) << "Redis connection lost; trying again";
    // Marks the outage as reported, so failed retries stay quiet and becomeReady() logs the
    // return.
    warnedDown_ = warnedDown_ || was;
    retry_.start(kRetryMs);
    if (was) emit disconnected();
}

// Commands are accepted as soon as a context exists, even before connected_; hiredis sends them in
// order, after the AUTH queued by connectNow().
void RedisClient::command(const QList<QByteArray>& arguments, Callback done)
{
    if (!context_ || arguments.isEmpty()) {
        // Queued, so the caller's callback does not run before command() has returned.
        if (done) QMetaObject::invokeMethod(this, [done] { done(RedisReply{}); }, Qt::QueuedConnection);
        return;
    }
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    for (const QByteArray& argument : arguments) {
        argv.push_back(argument.constData());
        lengths.push_back(size_t(argument.size()));
    }
    // On success the heap copy belongs to the pending command until onReply() takes it; on failure
    // the unique_ptr below reclaims it.
    auto* callback = new Callback(std::move(done));
    if (redisAsyncCommandArgv(context_, RedisEvents::onReply, callback, int(argv.size()), argv.data(),
                              lengths.data()) != REDIS_OK) {
        std::unique_ptr<Callback> failed(callback);
        if (*failed) QMetaObject::invokeMethod(this, [done = *failed] { done(RedisReply{}); }, Qt::QueuedConnection);
    }
}

void RedisClient::subscribe(const QByteArray& channel)
{
    if (channels_.contains(channel)) return;
    // Recorded even while the link is down: connectNow() then sends the subscription.
    channels_.insert(channel);
    if (!context_) return;
    const char* argv[] = {"SUBSCRIBE", channel.constData()};
    const size_t lengths[] = {9, size_t(channel.size())};
    redisAsyncCommandArgv(context_, RedisEvents::onSubscriberReply, nullptr, 2, argv, lengths);
}

void RedisClient::onSubscriberReply(const RedisReply& reply)
{
    // ["message", channel, payload]; the subscription confirmations too.
    if (reply.type != RedisReply::Type::Array || reply.elements.size() != 3) return;
    // A confirmation also has three elements, ["subscribe", channel, count], so the size alone
    // does not single out messages.
    if (reply.elements[0].text != "message") return;
    emit messageReceived(reply.elements[1].text, reply.elements[2].text);
}
