#pragma once

// What the view tests hand to QML: the context values the application
// publishes at start-up, around one real NetworkManager, and a `backend`
// object that connects it either to our game server (started for the run on
// a port of its own, with a database and an outbox of its own) or to a
// scripted peer that plays replies the server cannot be made to send.

#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "Outbox.h"
#include "ScriptedPeer.h"
#include "WindowPositioner.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVariantList>
#include <QVariantMap>
#include <QWebSocket>
#include <QWebSocketServer>
#include <memory>

// Stands between the client and the game server: every frame goes through
// unchanged, and what the client sends is kept, so that a test can check the
// requests a view made (or did not make) while the real server answers them.
class RecordingRelay : public QObject
{
    Q_OBJECT

public:
    explicit RecordingRelay(QString upstreamUrl)
        : m_upstreamUrl(std::move(upstreamUrl))
        , m_server(QStringLiteral("relay"), QWebSocketServer::NonSecureMode)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *down = m_server.nextPendingConnection())
                link(down);
        });
    }

    bool isListening() const { return m_server.isListening(); }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connectionCount() const { return m_connections; }

    // True while the newest client link is joined to the server.
    bool linked() const { return m_latestUp && m_latestUp->state() == QAbstractSocket::ConnectedState; }

    const QList<QJsonObject> &received() const { return m_received; }

private:
    void link(QWebSocket *down)
    {
        ++m_connections;
        down->setParent(this);
        auto *up = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, down);
        m_latestUp = up;
        auto pending = std::make_shared<QStringList>();
        connect(down, &QWebSocket::textMessageReceived, this, [this, up, pending](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            m_received.append(message);
            // The marker of ScriptedPeer::flush() is for this side only.
            if (message.value(QLatin1String("type")).toString() == QLatin1String("__marker"))
                return;
            if (up->state() == QAbstractSocket::ConnectedState)
                up->sendTextMessage(text);
            else
                pending->append(text);
        });
        connect(up, &QWebSocket::connected, this, [up, pending] {
            for (const QString &text : std::as_const(*pending))
                up->sendTextMessage(text);
            pending->clear();
        });
        connect(up, &QWebSocket::textMessageReceived, down,
                [down](const QString &text) { down->sendTextMessage(text); });
        connect(up, &QWebSocket::disconnected, down, [down] { down->close(); });
        connect(down, &QWebSocket::disconnected, this, [down, up] {
            up->close();
            down->deleteLater();
        });
        up->open(QUrl(m_upstreamUrl));
    }

    QString m_upstreamUrl;
    QWebSocketServer m_server;
    QPointer<QWebSocket> m_latestUp;
    QList<QJsonObject> m_received;
    int m_connections = 0;
};

class ViewTestBackend : public QObject
{
    Q_OBJECT

public:
    explicit ViewTestBackend(NetworkManager &client, QObject *parent = nullptr)
        : QObject(parent), m_client(client)
    {
    }

    ~ViewTestBackend() override
    {
        if (m_server) {
            m_stopping = true;
            m_server->terminate();
            if (!m_server->waitForFinished(3000))
                m_server->kill();
            m_server->waitForFinished(1000);
        }
    }

    // Starts our game server on a port chosen by the system, with a fresh
    // database and outbox in a directory of this run, and connects the client
    // to it (through the recording relay). A new link starts signed out.
    Q_INVOKABLE bool startServer(bool newLink = false)
    {
        if (!m_server && !launchServer())
            return false;
        if (m_client.connected() && m_target == Target::Server && !newLink)
            return true;
        m_target = Target::Server;
        const int before = m_relay->connectionCount();
        return openLink(m_relay->url(), [this, before] {
            return m_relay->connectionCount() > before && m_relay->linked();
        });
    }

    // Starts the scripted peer and connects the client to it.
    Q_INVOKABLE bool startPeer()
    {
        if (!m_peer)
            m_peer = std::make_unique<ScriptedPeer>(m_client);
        if (m_client.connected() && m_target == Target::Peer)
            return true;
        m_target = Target::Peer;
        const int before = m_peer->connectionCount();
        return openLink(m_peer->url(), [this, before] { return m_peer->connectionCount() > before; });
    }

    // Creates an account on the game server the way a player does, the code
    // read from the outbox; the client is then signed in to it.
    Q_INVOKABLE bool createAccount(const QString &pseudo, const QString &email, const QString &password)
    {
        if (m_target != Target::Server || !m_client.connected()) {
            qWarning() << "accounts are made on the game server: startServer() first";
            return false;
        }
        QSignalSpy sent(&m_client, &NetworkManager::verificationCodeSent);
        QSignalSpy refused(&m_client, &NetworkManager::verificationCodeFailed);
        m_client.requestVerificationCode(pseudo, email, password, QStringLiteral("avataaars1.svg"));
        if (!QTest::qWaitFor([&] { return sent.size() + refused.size() > 0; }, 10000) || sent.isEmpty()) {
            qWarning() << "verification code refused:" << refused;
            return false;
        }
        const QString code = lastCode(email);
        if (code.isEmpty()) {
            qWarning() << "no code in the outbox for the new account";
            return false;
        }
        QSignalSpy registered(&m_client, &NetworkManager::registerSuccess);
        QSignalSpy failed(&m_client, &NetworkManager::registerFailed);
        QSignalSpy wrongCode(&m_client, &NetworkManager::verifyCodeFailed);
        m_client.verifyCodeAndRegister(sent.first().first().toString(), code);
        if (!QTest::qWaitFor([&] { return registered.size() + failed.size() + wrongCode.size() > 0; }, 10000)
            || registered.isEmpty()) {
            qWarning() << "registration refused:" << failed << wrongCode;
            return false;
        }
        return true;
    }

    Q_INVOKABLE QString outboxPath() const
    {
        return m_dataDir ? m_dataDir->filePath(QStringLiteral("outbox")) : QString();
    }

    // The six-digit code of the newest mail sent to this address that holds
    // one, "" if none does.
    Q_INVOKABLE QString lastCode(const QString &email) const
    {
        return outbox::lastCodeFor(outboxPath(), email);
    }

    // The temporary password of the newest mail sent to this address that
    // holds one, "" if none does.
    Q_INVOKABLE QString lastTemporaryPassword(const QString &email) const
    {
        return outbox::lastTemporaryPasswordFor(outboxPath(), email);
    }

    Q_INVOKABLE int mailCount() const
    {
        return m_dataDir ? outbox::count(outboxPath()) : 0;
    }

    Q_INVOKABLE QString shotsDirectory() const { return qEnvironmentVariable("VIEW_SHOTS_DIR"); }

    Q_INVOKABLE QString peerUrl() const { return m_peer ? m_peer->url() : QString(); }

    // Plays one frame from the peer; true once the client has read it.
    Q_INVOKABLE bool reply(const QVariantMap &frame)
    {
        return m_target == Target::Peer && m_peer && m_peer->play(QJsonObject::fromVariantMap(frame));
    }

    // Every message of this type the client has sent so far to what it is
    // connected to now (the scripted peer, or the server through the relay).
    Q_INVOKABLE QVariantList sent(const QString &type)
    {
        QVariantList messages;
        const QList<QJsonObject> *received = nullptr;
        if (m_target == Target::Peer && m_peer)
            received = &m_peer->received();
        else if (m_target == Target::Server && m_relay)
            received = &m_relay->received();
        if (!received)
            return messages;
        flush(*received);
        for (const QJsonObject &message : *received) {
            if (message.value(QLatin1String("type")).toString() == type)
                messages.append(message.toVariantMap());
        }
        return messages;
    }

    // Cuts the peer's link without a close handshake.
    Q_INVOKABLE void dropPeer()
    {
        if (m_peer) {
            m_droppedPort = m_peer->port();
            m_peer->shutDown();
            m_peer.reset();
        }
    }

    // A server that comes back where the dropped peer was; true once the
    // client has found it there by itself.
    Q_INVOKABLE bool listenWherePeerWas()
    {
        if (m_droppedPort == 0)
            return false;
        m_standIn = std::make_unique<RecordingServer>(m_droppedPort);
        if (m_standIn->port() != m_droppedPort)
            return false;
        return QTest::qWaitFor([this] { return m_standIn->connectionCount() > 0; }, 10000);
    }

private:
    enum class Target { None, Server, Peer };

    // Points the client at this address. A client that is already connected
    // stays "connected" for the views while its socket is replaced, so the
    // new link is known to be open only once the client has said so again.
    template<typename FarSide>
    bool openLink(const QString &url, FarSide farSideReady)
    {
        QSignalSpy opened(&m_client, &NetworkManager::connectedChanged);
        m_client.connectToServer(url);
        return QTest::qWaitFor([&] {
            return !opened.isEmpty() && m_client.connected() && farSideReady();
        }, 10000);
    }

    bool writeSettings(const QString &file) const
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("accounts"));
        settings.setValue(QStringLiteral("database/driver"), QStringLiteral("sqlite"));
        settings.setValue(QStringLiteral("database/path"), m_dataDir->filePath(QStringLiteral("accounts.sqlite")));
        settings.setValue(QStringLiteral("mail/backend"), QStringLiteral("outbox"));
        settings.setValue(QStringLiteral("mail/outbox"), outboxPath());
        // The cheapest Argon2id: every sign-in of the tests hashes.
        settings.setValue(QStringLiteral("hashing/opsLimit"), 1);
        settings.setValue(QStringLiteral("hashing/memLimitBytes"), 8192);
        settings.endGroup();
        settings.sync();
        return settings.status() == QSettings::NoError;
    }

    bool launchServer()
    {
        m_dataDir = std::make_unique<QTemporaryDir>();
        const QString settingsFile = m_dataDir->filePath(QStringLiteral("server.ini"));
        if (!m_dataDir->isValid() || !writeSettings(settingsFile)) {
            qWarning() << "server settings cannot be written";
            return false;
        }
        m_server = std::make_unique<QProcess>();
        m_server->setProcessChannelMode(QProcess::SeparateChannels);
        m_server->start(QStringLiteral(COINCHE_SERVER_PATH),
                        {QStringLiteral("--port"), QStringLiteral("0"),
                         QStringLiteral("--pace"), QStringLiteral("0"),
                         QStringLiteral("--settings"), settingsFile});
        if (!m_server->waitForStarted(5000))
            return false;
        // The server names its port on its first lines of output.
        const QRegularExpression portPattern(QStringLiteral("ws://[^:]+:(\\d+)"));
        QByteArray output;
        QString serverUrl;
        const bool found = QTest::qWaitFor([&] {
            output += m_server->readAllStandardOutput() + m_server->readAllStandardError();
            const auto match = portPattern.match(QString::fromUtf8(output));
            if (match.hasMatch())
                serverUrl = QStringLiteral("ws://127.0.0.1:%1").arg(match.captured(1));
            return match.hasMatch() || m_server->state() == QProcess::NotRunning;
        }, 10000);
        if (!found || serverUrl.isEmpty()) {
            qWarning() << "server output:" << output;
            return false;
        }
        // Its log is read as it comes, so that the server never waits on a
        // full pipe; the end of it is shown if the server stops by itself.
        m_serverLog = output.right(kServerLogTail);
        const auto keepLog = [this] {
            m_serverLog += m_server->readAllStandardOutput() + m_server->readAllStandardError();
            m_serverLog = m_serverLog.right(kServerLogTail);
        };
        connect(m_server.get(), &QProcess::readyReadStandardOutput, this, keepLog);
        connect(m_server.get(), &QProcess::readyReadStandardError, this, keepLog);
        connect(m_server.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (!m_stopping)
                qWarning().noquote() << "the game server stopped during the run:" << status << code
                                     << "\n" << QString::fromUtf8(m_serverLog);
        });
        m_relay = std::make_unique<RecordingRelay>(serverUrl);
        return m_relay->isListening();
    }

    // Everything the client had sent before this call has been recorded
    // once it returns: a marker sent now comes back last on the same stream.
    void flush(const QList<QJsonObject> &received)
    {
        const qsizetype before = received.size();
        if (!m_client.sendMessage({{QStringLiteral("type"), QStringLiteral("__marker")}}))
            return;  // not connected: nothing can be on the way
        const bool arrived = QTest::qWaitFor([&] {
            for (qsizetype i = before; i < received.size(); ++i) {
                if (received.at(i).value(QLatin1String("type")).toString() == QLatin1String("__marker"))
                    return true;
            }
            return false;
        });
        if (!arrived)
            qWarning() << "the client's messages did not all arrive";
    }

    NetworkManager &m_client;
    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<RecordingRelay> m_relay;
    std::unique_ptr<ScriptedPeer> m_peer;
    std::unique_ptr<RecordingServer> m_standIn;
    static constexpr qsizetype kServerLogTail = 4096;
    QByteArray m_serverLog;
    bool m_stopping = false;
    Target m_target = Target::None;
    quint16 m_droppedPort = 0;
};

class ViewTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Tarmivo"));
        QCoreApplication::setApplicationName(QStringLiteral("CoinchePelmarin"));
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        m_network = std::make_unique<NetworkManager>();
        m_backend = std::make_unique<ViewTestBackend>(*m_network);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("networkManager"), m_network.get());
        context->setContextProperty(QStringLiteral("backend"), m_backend.get());
        context->setContextProperty(QStringLiteral("systemFontFamily"), QStringLiteral("DejaVu Sans"));
        context->setContextProperty(QStringLiteral("defaultPlayerName"), qEnvironmentVariable("VIEW_TEST_PLAYER_NAME", QStringLiteral("Invité42")));
        context->setContextProperty(QStringLiteral("autoLoginEmail"), qEnvironmentVariable("VIEW_TEST_AUTOLOGIN_EMAIL"));
        context->setContextProperty(QStringLiteral("autoLoginPassword"), qEnvironmentVariable("VIEW_TEST_AUTOLOGIN_PASSWORD"));
        context->setContextProperty(QStringLiteral("autoLoginAvatar"), QString());
        context->setContextProperty(QStringLiteral("disableAutoLogin"), false);
        context->setContextProperty(QStringLiteral("windowPositioner"), &m_positioner);
        context->setContextProperty(QStringLiteral("orientationHelper"), &m_orientation);
        context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
    }

    void cleanupTestCase()
    {
        m_backend.reset();
    }

private:
    std::unique_ptr<NetworkManager> m_network;
    std::unique_ptr<ViewTestBackend> m_backend;
    WindowPositioner m_positioner;
    OrientationHelper m_orientation;
};
