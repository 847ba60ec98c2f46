#include "SoakClient.h"

#include "AutoPlayer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

constexpr int kChaosTickMs = 1000;
constexpr int kProtocolVersion = 10;
// A seat that the server neither gives back nor declares gone by then is
// counted as lost track of.
constexpr int kReturnAnswerMs = 10000;
// Messages kept for the report of a client that did not settle.
constexpr int kRecentMessages = 12;

} // namespace

SoakClient::SoakClient(const PlayerPlan& plan, const QUrl& url, const ChaosRates& chaos, quint32 seed,
                       QObject* parent)
    : QObject(parent), plan_(plan), url_(url), chaos_(chaos), rng_(seed)
{
    connect(&socket_, &QWebSocket::connected, this, &SoakClient::onConnected);
    connect(&socket_, &QWebSocket::disconnected, this, &SoakClient::onDisconnected);
    connect(&socket_, &QWebSocket::textMessageReceived, this, &SoakClient::onText);
    chaosTimer_.setInterval(kChaosTickMs);
    connect(&chaosTimer_, &QTimer::timeout, this, &SoakClient::chaosTick);
}

SoakClient::~SoakClient()
{
    socket_.disconnect(this);
    socket_.abort();
}

void SoakClient::start()
{
    sinceStart_.start();
    open();
    // Ticks spread over the second, so that chaos does not strike in waves.
    QTimer::singleShot(between(0, kChaosTickMs), this, [this] {
        if (!draining_) chaosTimer_.start();
    });
}

void SoakClient::drain()
{
    draining_ = true;
    chaosTimer_.stop();
    if (silent_) {
        silent_ = false;
        if (player_) player_->answering = true;
        if (seatHeldByBot_ && seatLinked_) send({{wire::key::type, wire::toServer::rehumanize}});
    }
    if (queued_) {
        send({{wire::key::type, wire::toServer::leaveMatchmaking}});
        queued_ = false;
    }
}

void SoakClient::open() { socket_.open(url_); }

void SoakClient::onConnected()
{
    registered_ = false;
    // An account signs in before it registers under its name, as the
    // client's sign-in screen does; after a cut it registers at once and
    // counts on the server to resume it.
    if (!plan_.email.isEmpty() && !signedIn_) signIn();
    else sendRegister();
}

void SoakClient::signIn()
{
    loginPending_ = true;
    send({{wire::key::type, wire::toServer::loginAccount},
          {wire::key::email, plan_.email},
          {wire::key::password, plan_.password},
          {wire::key::banner, ""},
          {wire::key::version, kProtocolVersion}});
}

void SoakClient::onDisconnected()
{
    registered_ = false;
    seatLinked_ = false;
    loginPending_ = false;
    registerPending_ = false;
    queued_ = false;  // the server takes a closed link out of the queue
    if (seated_) viewWhole_ = false;
    // A cut chose its own delay; any other drop is retried after a second.
    const int delay = reconnectDelayMs_ > 0 ? reconnectDelayMs_ : 1000;
    reconnectDelayMs_ = 0;
    QTimer::singleShot(delay, this, &SoakClient::open);
}

void SoakClient::send(const QJsonObject& message)
{
    if (connected()) socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
}

void SoakClient::sendRegister()
{
    QJsonObject message{{wire::key::type, wire::toServer::registerName},
                        {wire::key::playerName, plan_.pseudo},
                        {wire::key::avatar, QStringLiteral("avataaars%1.svg").arg(1 + rng_.bounded(20))},
                        {wire::key::banner, ""},
                        {wire::key::version, kProtocolVersion},
                        {wire::key::wasInGame, seated_}};
    if (!resumeToken_.isEmpty()) message[wire::key::resumeToken] = resumeToken_;
    registerPending_ = connected();
    send(message);
}

void SoakClient::onText(const QString& text)
{
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    const QString type = message.value(wire::key::type).toString();
    lastType_ = type;
    sinceLast_.start();
    recent_.append(QStringLiteral("%1 %2").arg(sinceStart_.elapsed() / 1000.0, 0, 'f', 1).arg(text.left(160)));
    if (recent_.size() > kRecentMessages) recent_.removeFirst();
    // The server may hand out a token that brings this identity back after a drop.
    if (const QString token = message.value(wire::key::resumeToken).toString(); !token.isEmpty()) resumeToken_ = token;

    if (type == wire::toClient::registered) {
        registered_ = true;
        registerPending_ = false;
        if (!plan_.email.isEmpty() && !signedIn_) return signIn();
        if (seated_ && !seatLinked_) {
            // The seat comes back with a "gameFound" or the game is gone.
            const int started = tally_.gamesStarted, returned = tally_.reconnections, gone = tally_.gamesGone;
            QTimer::singleShot(kReturnAnswerMs, this, [this, started, returned, gone] {
                if (seated_ && connected() && tally_.gamesStarted == started && tally_.reconnections == returned &&
                    tally_.gamesGone == gone) {
                    ++tally_.seatsNotGivenBack;
                    leaveGame(false);
                }
            });
        } else {
            joinSoon();
        }
        return;
    }
    if (type == wire::toClient::loginAccountSuccess) {
        loginPending_ = false;
        signedIn_ = true;
        if (!registered_) sendRegister();
        else if (!seated_) joinSoon();
        return;
    }
    if (type == wire::toClient::loginAccountFailed) {
        loginPending_ = false;
        ++tally_.serverErrors["loginAccountFailed: " + message.value(wire::key::error).toString()];
        QTimer::singleShot(2000, this, [this] {
            if (connected()) socket_.abort();  // start over on a new link
        });
        return;
    }
    if (type == "error") {
        // Errors during a game this client saw whole cannot be blamed on a
        // view it lost in a cut.
        const QString error = message.value(wire::key::message).toString();
        ++tally_.serverErrors[(seated_ && viewWhole_ ? QStringLiteral("[whole view] ") : QString()) + error];
        // A bid refused on this seat's turn (after a cut the player does not
        // know the standing bid): pass, as a player would, rather than wait
        // for a bot that the next "rehumanize" would send away again.
        if (seated_ && seatLinked_ && bidTurn_ && !silent_ && !seatHeldByBot_) {
            bidTurn_ = false;
            send({{wire::key::type, wire::toServer::makeBid}, {wire::key::bidValue, plan_.mode == "belote" ? 0 : 14}, {wire::key::suit, 0}});
        }
        // A register refused (the name belongs to an account that was not
        // resumed, or its old link still holds it): sign in, or try again.
        // Only the answer to a register in flight is one. Any other error
        // (a request sent on this link before its register was answered)
        // would send a second register, whose plain "registered" brings no
        // seat: the client would wait for one, give the game up, and be
        // handed the seat the server still held when it asked for a game.
        if (registerPending_ && !registered_ && !loginPending_) {
            registerPending_ = false;
            if (!plan_.email.isEmpty()) {
                ++tally_.accountsNotResumed;
                signedIn_ = false;
                signIn();
            } else {
                QTimer::singleShot(between(500, 2000), this, [this] {
                    if (connected() && !registered_) sendRegister();
                });
            }
        }
        return;
    }
    if (type == wire::toClient::versionError) {
        tally_.faults << QStringLiteral("%1: version refused: %2").arg(plan_.pseudo, message.value(wire::key::message).toString());
        return;
    }
    onGameMessage(type, message);
}

void SoakClient::onGameMessage(const QString& type, const QJsonObject& message)
{
    if (type == wire::toClient::gameFound) {
        queued_ = false;
        const bool reconnection = message.value(wire::key::reconnection).toBool();
        if (!reconnection || !seated_) {
            if (reconnection) {
                // A seat given back after this client had given the game up.
                tally_.faults << QStringLiteral("%1: a seat given back in a game it had left; last messages: %2")
                                     .arg(plan_.pseudo, recent_.join(QStringLiteral(" | ")));
            } else {
                if (seated_) {
                    tally_.faults << QStringLiteral("%1: a new game while seated in another").arg(plan_.pseudo);
                    leaveGame(false);
                }
                ++tally_.gamesStarted;
                int humans = 1;
                for (const QJsonValue& opponent : message.value(wire::key::opponents).toArray())
                    if (!opponent.toObject().value(wire::key::isBot).toBool()) ++humans;
                tally_.tableShare += 1.0 / humans;
            }
            seated_ = true;
            viewWhole_ = !reconnection;
        } else {
            ++tally_.reconnections;
            viewWhole_ = false;
        }
        // A fresh player for each view of the table: after a cut it has not
        // seen the missed manches, so its sums are not held against the server.
        player_ = std::make_unique<AutoPlayer>([this](const QJsonObject& m) { send(m); }, rng_.generate());
        player_->answering = !silent_;
        player_->onMessage(message);
        seatLinked_ = true;
        return;
    }
    if (type == wire::toClient::gameNoLongerExists) {
        if (seated_) {
            ++tally_.gamesGone;
            leaveGame(false);
        }
        return;
    }
    if (!seated_ || !player_) return;
    // Requests for the seat go only on the link the seat is on: one sent
    // on a new link before the seat came back is refused with an "error".
    if (type == wire::toClient::botReplacement) {
        seatHeldByBot_ = true;
        ++tally_.botReplacements;
        if (!silent_)
            QTimer::singleShot(between(300, 1500), this, [this] {
                if (seated_ && seatHeldByBot_ && seatLinked_) send({{wire::key::type, wire::toServer::rehumanize}});
            });
    }
    if (type == wire::toClient::rehumanizeSuccess) {
        if (seatHeldByBot_) ++tally_.rehumanized;
        seatHeldByBot_ = false;
    }
    if (type == wire::toClient::gameState)
        bidTurn_ = message.value(wire::key::biddingPhase).toBool() && message.value(wire::key::biddingPlayer).toInt(-1) == player_->seat;
    player_->onMessage(message);
    if (type == wire::toClient::gameOver) {
        const int winner = message.value(wire::key::winner).toInt();
        if (player_->seat >= 0 && winner == (player_->seat & 1) + 1) ++tally_.gamesWonSeen;
        leaveGame(true);
    }
}

QString SoakClient::describe() const
{
    return QStringLiteral("%1: %2, %3, last message \"%4\" %5 s ago%6%7")
        .arg(plan_.pseudo, seated_ ? "seated" : queued_ ? "queued" : "free",
             connected() ? "linked" : "not linked", lastType_)
        .arg(sinceLast_.isValid() ? sinceLast_.elapsed() / 1000 : -1)
        .arg(seatHeldByBot_ ? ", seat held by a bot" : "", silent_ ? ", silent" : "");
}

void SoakClient::leaveGame(bool seen)
{
    if (seen) ++tally_.gameOversSeen;
    else ++tally_.endsUnseen;
    if (player_ && viewWhole_)
        for (const QString& fault : std::as_const(player_->faults)) tally_.faults << plan_.pseudo + ": " + fault;
    seated_ = false;
    seatLinked_ = false;
    seatHeldByBot_ = false;
    silent_ = false;
    viewWhole_ = true;
    // Deleted later: this may run inside the player's own reply.
    if (player_) player_.release()->deleteLater();
    joinSoon();
}

void SoakClient::joinSoon()
{
    QTimer::singleShot(between(200, 1500), this, &SoakClient::join);
}

void SoakClient::join()
{
    if (draining_ || seated_ || queued_ || !registered_ || loginPending_) return;
    if (plan_.training) {
        send({{wire::key::type, wire::toServer::joinTraining}, {wire::key::gameMode, plan_.mode}});
    } else {
        send({{wire::key::type, wire::toServer::joinMatchmaking}, {wire::key::gameMode, plan_.mode}});
        queued_ = true;
    }
}

bool SoakClient::chance(double perMinute, int tickMs)
{
    return rng_.generateDouble() < perMinute * tickMs / 60000.0;
}

void SoakClient::chaosTick()
{
    if (draining_) return;
    if (connected() && chance(chaos_.cutsPerMinute, kChaosTickMs)) return cut();
    // Silences and forfeits only at a table the server has linked to this
    // connection: a forfeit sent while the seat is still on its way back
    // would be ignored, and the seat handed back afterwards.
    if (!seated_ || !player_ || !seatLinked_) return;
    if (!silent_ && chance(chaos_.silencesPerMinute, kChaosTickMs)) return fallSilent();
    if (chance(chaos_.forfeitsPerMinute, kChaosTickMs)) forfeit();
}

void SoakClient::cut()
{
    ++tally_.cuts;
    // Most links come back within seconds; some stay away for a while.
    reconnectDelayMs_ = rng_.bounded(20) == 0 ? between(10000, 25000) : between(300, 4000);
    socket_.abort();
}

void SoakClient::fallSilent()
{
    ++tally_.silences;
    silent_ = true;
    player_->answering = false;
    QTimer::singleShot(chaos_.turnTimeoutMs + between(500, 4000), this, [this] {
        if (!silent_) return;
        silent_ = false;
        if (player_) player_->answering = true;
        if (seated_ && seatHeldByBot_ && seatLinked_) send({{wire::key::type, wire::toServer::rehumanize}});
    });
}

void SoakClient::forfeit()
{
    ++tally_.forfeits;
    send({{wire::key::type, wire::toServer::forfeit}});
    leaveGame(false);
}
