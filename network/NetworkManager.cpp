// Connection core: construction, the WebSocket with its heartbeat and
// automatic reopening, the send path and the receive path with its dispatch.

#include "NetworkManager.h"

#include "CredentialStore.h"
#include "GameModel.h"
#include "JsonFields.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QWebSocket>

NetworkManager::NetworkManager(QObject *parent)
    : NetworkManager(ConnectionTimings{}, parent)
{
}

NetworkManager::NetworkManager(const ConnectionTimings &timings, QObject *parent)
    : QObject(parent)
    , m_timings(timings)
{
    m_webSocket = new QWebSocket(QString(), QWebSocketProtocol::Version13);

    QSettings settings;
    m_playerAvatar = settings.value(QStringLiteral("avatar/selected"),
                                    QStringLiteral("avataaars1.svg")).toString();
    m_playerBanner = settings.value(QStringLiteral("banner/selected"), QString()).toString();

    m_credentials = new CredentialStore(CredentialStore::defaultServiceName(), this);
    // A start-up read that answered late may change the stored credentials.
    connect(m_credentials, &CredentialStore::passwordChanged, this,
            &NetworkManager::storedCredentialsChanged);

    m_heartbeatTimer = new QTimer(this);
    m_heartbeatTimer->setInterval(m_timings.heartbeatIntervalMs);

    m_reopenTimer = new QTimer(this);
    m_reopenTimer->setSingleShot(true);
    m_reopenTimer->setInterval(m_timings.reopenDelayMs);
    connect(m_reopenTimer, &QTimer::timeout, this, &NetworkManager::openSocket);

    connect(m_webSocket, &QWebSocket::connected, this, &NetworkManager::onConnected);
    connect(m_webSocket, &QWebSocket::disconnected, this, &NetworkManager::onDisconnected);
    connect(m_webSocket, &QWebSocket::textMessageReceived, this, &NetworkManager::onMessageReceived);
    connect(m_webSocket, &QWebSocket::pong, this,
            [this] { m_lastPongTime = QDateTime::currentMSecsSinceEpoch(); });
    connect(m_webSocket, &QWebSocket::sslErrors, this, &NetworkManager::onSslErrors);
    // Qt 6.4 names the socket error signal error(); 6.5 renamed it errorOccurred().
    connect(m_webSocket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &NetworkManager::onSocketError);
    connect(m_heartbeatTimer, &QTimer::timeout, this, &NetworkManager::onHeartbeatTick);
}

NetworkManager::~NetworkManager()
{
    // A password saved just before quitting must reach the store; this runs
    // the event loop, so it comes while every member is still in place.
    m_credentials->finishPendingWork();
    if (m_webSocket) {
        // Closing reports a drop; it must not schedule a reopening any more.
        m_webSocket->disconnect(this);
        m_webSocket->close(QWebSocketProtocol::CloseCodeNormal, QString());
        delete m_webSocket;
        m_webSocket = nullptr;
    }
    delete m_gameModel;
    m_gameModel = nullptr;
}

bool NetworkManager::opensThroughNetworkRequest(const QString &url)
{
    return url.startsWith(QLatin1String("wss://"), Qt::CaseSensitive);
}

void NetworkManager::connectToServer(const QString &url)
{
    m_serverUrl = url;
    openSocket();
}

void NetworkManager::openSocket()
{
    if (opensThroughNetworkRequest(m_serverUrl))
        m_webSocket->open(QNetworkRequest(QUrl(m_serverUrl)));
    else
        m_webSocket->open(QUrl(m_serverUrl));
}

void NetworkManager::scheduleReopen()
{
    if (!m_reopenTimer->isActive())
        m_reopenTimer->start();
}

void NetworkManager::onConnected()
{
    m_connected = true;
    m_lastPongTime = QDateTime::currentMSecsSinceEpoch();
    m_heartbeatTimer->start();
    if (!m_playerPseudo.isEmpty())
        registerPlayer(m_playerPseudo, m_playerAvatar);
    emit connectedChanged();
}

void NetworkManager::onHeartbeatTick()
{
    if (!m_connected || !m_webSocket)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (m_lastPongTime > 0 && now - m_lastPongTime > m_timings.pongTimeoutMs) {
        m_heartbeatTimer->stop();
        scheduleReopen();
        m_webSocket->abort();
        return;
    }
    m_webSocket->ping(QByteArray());
}

void NetworkManager::onDisconnected()
{
    const bool wasConnected = m_connected;
    m_heartbeatTimer->stop();
    if (wasConnected) {
        // Views never see the drop: the link is reopened until it succeeds.
        scheduleReopen();
        return;
    }
    m_connected = false;
    emit connectedChanged();
}

bool NetworkManager::sendMessage(const QJsonObject &message)
{
    if (!m_connected) {
        // Only the type: fields may hold passwords or codes.
        qWarning().noquote() << "sendMessage - Non connecte au serveur, message perdu:"
                   << message.value(QLatin1String("type")).toString();
        return false;
    }
    const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
    m_webSocket->sendTextMessage(QString::fromUtf8(json));
    return true;
}

void NetworkManager::onMessageReceived(const QString &message)
{
    const QJsonObject object = QJsonDocument::fromJson(message.toUtf8()).object();
    const QString type = jsonfield::readString(object, QLatin1String("type"));

    emit messageReceived(message);

    const auto &table = dispatchTable();
    const auto it = table.constFind(type);
    if (it != table.constEnd())
        (this->*it.value())(object);
}

const QHash<QString, NetworkManager::MessageHandler> &NetworkManager::dispatchTable()
{
    static const QHash<QString, MessageHandler> table = [] {
        QHash<QString, MessageHandler> joined;
        for (const auto &family : {coreHandlers(), accountHandlers(), matchmakingHandlers(),
                                   socialHandlers(), gameHandlers()}) {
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
        {"versionError", &NetworkManager::handleVersionError},
        {"error", &NetworkManager::handleError},
    };
}

void NetworkManager::handleVersionError(const QJsonObject &message)
{
    const QString text = jsonfield::readString(message, QLatin1String("message"));
    qDebug().noquote() << "VERSION ERROR recu du serveur:" << text;
    emit versionError(text);
}

void NetworkManager::handleError(const QJsonObject &message)
{
    emit errorOccurred(jsonfield::readString(message, QLatin1String("message")));
}

void NetworkManager::onSocketError(QAbstractSocket::SocketError error)
{
    qWarning().noquote() << "=== ERREUR SOCKET ===" << error << ":" << m_webSocket->errorString();
    qWarning() << "  État du socket:" << m_webSocket->state();
}

void NetworkManager::onSslErrors(const QList<QSslError> &errors)
{
    // Reported, never ignored: the handshake fails and the drop handling applies.
    qWarning().nospace() << "ERREURS SSL détectées (" << errors.size() << "):";
    for (const QSslError &error : errors)
        qWarning().noquote() << "  - Type:" << error.error() << "Message:" << error.errorString();
}
