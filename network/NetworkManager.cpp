// Connection core: construction, the WebSocket with its heartbeat and
// automatic reopening, the send path and the receive path with its dispatch.

#include "NetworkManager.h"

#include "CredentialStore.h"
#include "GameModel.h"
#include "JsonFields.h"
#include "NetworkLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QWebSocket>

#include <utility>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

NetworkManager::NetworkManager(QObject *parent)
    : NetworkManager(ConnectionTimings{}, parent)
{
}

NetworkManager::NetworkManager(const ConnectionTimings &timings, QObject *parent)
    : QObject(parent)
    , timings_(timings)
{
    QSettings settings;
    playerAvatar_ = settings.value(QStringLiteral("avatar/selected"),
                                    QStringLiteral("avataaars1.svg")).toString();
    playerBanner_ = settings.value(QStringLiteral("banner/selected"), QString()).toString();

    // Made here, read only when first asked (or when the window has shown
    // its first frame): its answer updates the stored-credential properties.
    credentials_ = new CredentialStore(CredentialStore::defaultServiceName(), this);
    dealAudit_ = new DealAudit(this);
    gameHistory_ = new GameHistoryModel(this);
    connect(credentials_, &CredentialStore::passwordChanged, this,
            &NetworkManager::storedCredentialsChanged);
    connect(credentials_, &CredentialStore::loaded, this,
            &NetworkManager::onCredentialStoreLoaded);

    heartbeatTimer_ = new QTimer(this);
    heartbeatTimer_->setInterval(timings_.heartbeatIntervalMs);

    reopenTimer_ = new QTimer(this);
    reopenTimer_->setSingleShot(true);
    reopenTimer_->setInterval(timings_.reopenDelayMs);
    connect(reopenTimer_, &QTimer::timeout, this, &NetworkManager::openSocket);

    lateTimer_ = new QTimer(this);
    lateTimer_->setSingleShot(true);
    connect(lateTimer_, &QTimer::timeout, this, &NetworkManager::refreshLinkAlive);

    connect(heartbeatTimer_, &QTimer::timeout, this, &NetworkManager::onHeartbeatTick);
}

NetworkManager::~NetworkManager()
{
    // A password saved just before quitting must reach the store; this runs
    // the event loop, so it comes while every member is still in place.
    credentials_->finishPendingWork();
    if (webSocket_) {
        // Closing reports a drop; it must not schedule a reopening any more.
        webSocket_->disconnect(this);
        webSocket_->close(QWebSocketProtocol::CloseCodeNormal, QString());
        delete webSocket_;
        webSocket_ = nullptr;
    }
    delete gameModel_;
    gameModel_ = nullptr;
}

bool NetworkManager::opensThroughNetworkRequest(const QString &url)
{
    return url.startsWith(QLatin1String("wss://"), Qt::CaseSensitive);
}

void NetworkManager::connectToServer(const QString &url)
{
    serverUrl_ = url;
    openSocket();
}

// Made on the first connection rather than with the manager: a socket loads
// the TLS back end and the system's certificates, which the window's first
// frame does not need.
namespace {
constexpr quint64 kMaxIncomingMessageBytes = 4 * 1024 * 1024;
} // namespace

QWebSocket *NetworkManager::socket()
{
    if (webSocket_)
        return webSocket_;
    webSocket_ = new QWebSocket(QString(), QWebSocketProtocol::Version13);
    // Qt takes messages up to 2 GiB by default: a server's messages are a
    // few kilobytes, and a larger one closes the link (1009) instead of
    // filling the memory.
    webSocket_->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
    webSocket_->setMaxAllowedIncomingFrameSize(kMaxIncomingMessageBytes);
    connect(webSocket_, &QWebSocket::connected, this, &NetworkManager::onConnected);
    connect(webSocket_, &QWebSocket::disconnected, this, &NetworkManager::onDisconnected);
    connect(webSocket_, &QWebSocket::textMessageReceived, this, &NetworkManager::onMessageReceived);
    connect(webSocket_, &QWebSocket::pong, this, [this] {
        lastPongTime_ = timings_.clock();
        noteSignOfLife();
    });
    connect(webSocket_, &QWebSocket::sslErrors, this, &NetworkManager::onSslErrors);
    // Qt 6.4 names the socket error signal error(); 6.5 renamed it errorOccurred().
    connect(webSocket_, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &NetworkManager::onSocketError);
    return webSocket_;
}

void NetworkManager::openSocket()
{
    if (opensThroughNetworkRequest(serverUrl_))
        socket()->open(QNetworkRequest(QUrl(serverUrl_)));
    else
        socket()->open(QUrl(serverUrl_));
}

void NetworkManager::scheduleReopen()
{
    if (!reopenTimer_->isActive())
        reopenTimer_->start();
}

void NetworkManager::setSocketOpen(bool open)
{
    socketOpen_ = open;
    refreshLinkAlive();
}

void NetworkManager::noteSignOfLife()
{
    lastSignOfLife_ = timings_.clock();
    refreshLinkAlive();
}

void NetworkManager::refreshLinkAlive()
{
    const qint64 silentFor = timings_.clock() - lastSignOfLife_;
    const bool alive = socketOpen_ && silentFor <= timings_.linkLateMs;
    if (alive)
        lateTimer_->start(int(timings_.linkLateMs - silentFor) + 1);
    else
        lateTimer_->stop();
    if (alive == linkAlive_)
        return;
    linkAlive_ = alive;
    emit linkAliveChanged();
    if (!alive)
        failAwaited();
}

bool NetworkManager::sendAwaited(const QJsonObject &message, QStringList answers,
                                 TextSignal failed)
{
    bool sent = false;
    if (linkAlive_)
        sent = sendMessage(message);
    else if (!connected_)
        sendMessage(message);  // logs the loss
    if (!sent) {
        emit (this->*failed)(linkLostText());
        return false;
    }
    awaited_.append({std::move(answers), failed});
    return true;
}

void NetworkManager::settleAwaited(const QString &type)
{
    for (qsizetype i = 0; i < awaited_.size(); ++i) {
        if (awaited_.at(i).answers.contains(type)) {
            awaited_.removeAt(i);
            return;
        }
    }
}

void NetworkManager::failAwaited()
{
    // Their answers went with the link: no view keeps waiting for them.
    const QList<AwaitedRequest> lost = std::exchange(awaited_, {});
    for (const AwaitedRequest &request : lost)
        emit (this->*request.failed)(linkLostText());
    registrationAwaited_ = false;
}

// Read when it is sent, in the language chosen by then.
QString NetworkManager::linkLostText()
{
    return QCoreApplication::translate("NetworkManager", "Connexion au serveur perdue. Veuillez réessayer.");
}

void NetworkManager::onConnected()
{
    connected_ = true;
    lastPongTime_ = timings_.clock();
    heartbeatTimer_->start();
    // Alive before the registration below, which must get through.
    lastSignOfLife_ = lastPongTime_;
    setSocketOpen(true);
    if (!playerPseudo_.isEmpty())
        registerAgainAfterReconnect();
    emit connectedChanged();
}

void NetworkManager::onHeartbeatTick()
{
    if (!connected_ || !webSocket_)
        return;
    const qint64 now = timings_.clock();
    if (lastPongTime_ > 0 && now - lastPongTime_ > timings_.pongTimeoutMs) {
        heartbeatTimer_->stop();
        scheduleReopen();
        setSocketOpen(false);
        webSocket_->abort();
        return;
    }
    refreshLinkAlive();
    webSocket_->ping(QByteArray());
}

void NetworkManager::onDisconnected()
{
    const bool wasConnected = connected_;
    heartbeatTimer_->stop();
    setSocketOpen(false);
    if (wasConnected) {
        // connected stays true while the link is reopened until it succeeds;
        // linkAlive has told the views it is down.
        forgetQueue();
        scheduleReopen();
        return;
    }
    connected_ = false;
    emit connectedChanged();
}

bool NetworkManager::sendMessage(const QJsonObject &message)
{
    if (!connected_) {
        // Only the type: fields may hold passwords or codes.
        qCWarning(networkLog).noquote() << "sendMessage - Non connecte au serveur, message perdu:"
                   << message.value(QLatin1String(wire::key::type)).toString();
        return false;
    }
    const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
    webSocket_->sendTextMessage(QString::fromUtf8(json));
    return true;
}

void NetworkManager::onMessageReceived(const QString &message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString type = jsonfield::readString(object, QLatin1String(wire::key::type));

    noteSignOfLife();
    settleAwaited(type);
    emit messageReceived(message);
    // Before routing: the end-of-game popup reads the verdict at once.
    dealAudit_->observe(type, object);

    const auto &table = dispatchTable();
    const auto &failures = failureTable();
    if (const auto it = table.constFind(type); it != table.constEnd()) {
        (this->*it.value())(object);
    } else if (const auto failure = failures.constFind(type); failure != failures.constEnd()) {
        emit (this->*failure->signal)(
            jsonfield::readString(object, QLatin1String(failure->textKey)));
    }
}

const QHash<QString, NetworkManager::MessageHandler> &NetworkManager::dispatchTable()
{
    static const QHash<QString, MessageHandler> table = [] {
        QHash<QString, MessageHandler> joined;
        for (const auto &family : {coreHandlers(), accountHandlers(), matchmakingHandlers(),
                                   socialHandlers(), gameHandlers(), reviewHandlers()}) {
            for (const HandlerEntry &entry : family)
                joined.insert(QString::fromLatin1(entry.type), entry.handler);
        }
        return joined;
    }();
    return table;
}

QList<NetworkManager::HandlerEntry> NetworkManager::coreHandlers()
{
    return {
        {wire::toClient::versionError, &NetworkManager::handleVersionError},
        {wire::toClient::error, &NetworkManager::handleError},
    };
}

void NetworkManager::handleError(const QJsonObject &message)
{
    const QString text = jsonfield::readString(message, QLatin1String(wire::key::message));
    emit errorOccurred(text);
    // Our server names the request it refuses; a refused "register" leaves
    // this client with no identity on the server.
    if (registrationAwaited_
        && jsonfield::readString(message, QLatin1String(wire::key::request)) == QLatin1String(wire::toServer::registerName))
        onRegistrationRefused(text);
}

void NetworkManager::handleVersionError(const QJsonObject &message)
{
    const QString text = jsonfield::readString(message, QLatin1String(wire::key::message));
    qCInfo(networkLog).noquote() << "VERSION ERROR recu du serveur:" << text;
    emit versionError(text);
}

void NetworkManager::onSocketError(QAbstractSocket::SocketError error)
{
    qCInfo(networkLog).noquote() << "=== ERREUR SOCKET ===" << error << ":" << webSocket_->errorString();
    qCInfo(networkLog) << "  État du socket:" << webSocket_->state();
}

void NetworkManager::onSslErrors(const QList<QSslError> &errors)
{
    // Reported, never ignored: the handshake fails and the drop handling applies.
    qCWarning(networkLog).nospace() << "ERREURS SSL détectées (" << errors.size() << "):";
    for (const QSslError &error : errors)
        qCWarning(networkLog).noquote() << "  - Type:" << error.error() << "Message:" << error.errorString();
}
