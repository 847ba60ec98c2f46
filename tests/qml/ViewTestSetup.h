#pragma once

// What the view tests hand to QML: the context values the application
// publishes at start-up, around one real NetworkManager, and a `backend`
// object that connects it either to our game server (started for the run on
// a port of its own) or to a scripted peer that plays account replies.

#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "ScriptedPeer.h"
#include "WindowPositioner.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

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
            m_server->terminate();
            if (!m_server->waitForFinished(3000))
                m_server->kill();
            m_server->waitForFinished(1000);
        }
    }

    // Starts our game server on a port chosen by the system and connects the
    // client to it.
    Q_INVOKABLE bool startServer()
    {
        if (!m_server) {
            m_server = std::make_unique<QProcess>();
            m_server->setProcessChannelMode(QProcess::SeparateChannels);
            m_server->start(QStringLiteral(COINCHE_SERVER_PATH),
                            {QStringLiteral("--port"), QStringLiteral("0"),
                             QStringLiteral("--pace"), QStringLiteral("0")});
            if (!m_server->waitForStarted(5000))
                return false;
            // The server names its port on its first lines of output.
            const QRegularExpression portPattern(QStringLiteral("ws://[^:]+:(\\d+)"));
            QByteArray output;
            const bool found = QTest::qWaitFor([&] {
                output += m_server->readAllStandardOutput() + m_server->readAllStandardError();
                const auto match = portPattern.match(QString::fromUtf8(output));
                if (match.hasMatch())
                    m_serverUrl = QStringLiteral("ws://127.0.0.1:%1").arg(match.captured(1));
                return match.hasMatch();
            }, 10000);
            if (!found) {
                qWarning() << "server output:" << output;
                return false;
            }
        }
        m_client.connectToServer(m_serverUrl);
        return QTest::qWaitFor([this] { return m_client.connected(); }, 10000);
    }

    // Starts the scripted peer and connects the client to it.
    Q_INVOKABLE bool startPeer()
    {
        if (!m_peer)
            m_peer = std::make_unique<ScriptedPeer>(m_client);
        if (m_client.connected())
            return true;
        return m_peer->start();
    }

    Q_INVOKABLE QString shotsDirectory() const { return qEnvironmentVariable("VIEW_SHOTS_DIR"); }

    Q_INVOKABLE QString peerUrl() const { return m_peer ? m_peer->url() : QString(); }

    // Plays one frame from the peer; true once the client has read it.
    Q_INVOKABLE bool reply(const QVariantMap &frame)
    {
        return m_peer && m_peer->play(QJsonObject::fromVariantMap(frame));
    }

    // Every message of this type the client has sent to the peer so far.
    Q_INVOKABLE QVariantList sent(const QString &type)
    {
        QVariantList messages;
        if (!m_peer)
            return messages;
        m_peer->flush();
        for (const QJsonObject &message : m_peer->sent(type))
            messages.append(message.toVariantMap());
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
    NetworkManager &m_client;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<ScriptedPeer> m_peer;
    std::unique_ptr<RecordingServer> m_standIn;
    quint16 m_droppedPort = 0;
    QString m_serverUrl;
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
