#pragma once

// What the view tests hand to QML: the context values the application
// publishes at start-up, around one real NetworkManager, and a `backend`
// object that connects it either to our game server (started for the run on
// a port of its own, with a database and an outbox of its own) or to a
// scripted peer that plays replies the server cannot be made to send.

#include "GameModel.h"
#include "NetworkManager.h"
#include "OrientationHelper.h"
#include "ProcessMemory.h"
#include "RendererChoice.h"
#include "Outbox.h"
#include "TestAudioOutputs.h"
#include "ScriptedPeer.h"
#include "ViewStartup.h"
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
#include <sys/resource.h>

// Stands between the client and the game server: every frame goes through
// unchanged, and what the client sends is kept, so that a test can check the
// requests a view made (or did not make) while the real server answers them.
class RecordingRelay : public QObject
{
    Q_OBJECT

public:
    explicit RecordingRelay(QString upstreamUrl)
        : upstreamUrl_(std::move(upstreamUrl))
        , server_(QStringLiteral("relay"), QWebSocketServer::NonSecureMode)
    {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QWebSocketServer::newConnection, this, [this] {
            while (QWebSocket *down = server_.nextPendingConnection())
                link(down);
        });
    }

    bool isListening() const { return server_.isListening(); }
    // Where the links opened from now on lead (a server started again).
    void setUpstream(const QString &url) { upstreamUrl_ = url; }
    QString url() const { return QStringLiteral("ws://127.0.0.1:%1").arg(server_.serverPort()); }
    int connectionCount() const { return connections_; }

    // True while the newest client link is joined to the server.
    bool linked() const { return latestUp_ && latestUp_->state() == QAbstractSocket::ConnectedState; }

    const QList<QJsonObject> &received() const { return received_; }
    // What the server sent back to the client, in order.
    const QList<QJsonObject> &delivered() const { return delivered_; }

    // Drops the newest client link at once, as a lost network would: no
    // close handshake reaches either end, so the server sees a dropped link
    // and not a player who closed the game.
    void cutLatest()
    {
        if (latestUp_)
            latestUp_->abort();
        if (latestDown_)
            latestDown_->abort();
    }

    // While held, the client's link is down and every new one is dropped as
    // soon as it opens: a network that stays lost.
    void setHolding(bool holding)
    {
        holding_ = holding;
        if (holding)
            cutLatest();
    }

private:
    void link(QWebSocket *down)
    {
        if (holding_) {
            down->abort();
            down->deleteLater();
            return;
        }
        ++connections_;
        down->setParent(this);
        auto *up = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, down);
        latestUp_ = up;
        latestDown_ = down;
        auto pending = std::make_shared<QStringList>();
        connect(down, &QWebSocket::textMessageReceived, this, [this, up, pending](const QString &text) {
            const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
            received_.append(message);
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
        connect(up, &QWebSocket::textMessageReceived, down, [this, down](const QString &text) {
            delivered_.append(QJsonDocument::fromJson(text.toUtf8()).object());
            down->sendTextMessage(text);
        });
        connect(up, &QWebSocket::disconnected, down, [down] { down->close(); });
        connect(down, &QWebSocket::disconnected, this, [down, up] {
            up->close();
            down->deleteLater();
        });
        up->open(QUrl(upstreamUrl_));
    }

    QString upstreamUrl_;
    QWebSocketServer server_;
    QPointer<QWebSocket> latestUp_;
    QPointer<QWebSocket> latestDown_;
    QList<QJsonObject> received_;
    QList<QJsonObject> delivered_;
    int connections_ = 0;
    bool holding_ = false;
};

class ViewTestBackend : public QObject
{
    Q_OBJECT

public:
    explicit ViewTestBackend(NetworkManager &client, QObject *parent = nullptr)
        : QObject(parent), client_(client)
    {
    }

    ~ViewTestBackend() override
    {
        if (server_) {
            stopping_ = true;
            server_->terminate();
            if (!server_->waitForFinished(3000))
                server_->kill();
            server_->waitForFinished(1000);
        }
    }

    // Starts our game server on a port chosen by the system, with a fresh
    // database and outbox in a directory of this run, and connects the client
    // to it (through the recording relay). A new link starts signed out.
    Q_INVOKABLE bool startServer(bool newLink = false)
    {
        if (!server_ && !launchServer())
            return false;
        if (client_.connected() && target_ == Target::Server && !newLink)
            return true;
        target_ = Target::Server;
        const int before = relay_->connectionCount();
        return openLink(relay_->url(), [this, before] {
            return relay_->connectionCount() > before && relay_->linked();
        });
    }

    // Starts the scripted peer and connects the client to it.
    Q_INVOKABLE bool startPeer()
    {
        if (!peer_) {
            peer_ = std::make_unique<ScriptedPeer>(client_);
            // The menus open once a name is taken: the peer takes every one,
            // as the server does a free name.
            connect(peer_.get(), &RecordingServer::messageArrived, this, [this] {
                const QJsonObject last = peer_->received().last();
                if (RecordingServer::typeOf(last) != QLatin1String("register"))
                    return;
                const QJsonObject registered{
                    {QStringLiteral("type"), QStringLiteral("registered")},
                    {QStringLiteral("playerName"), last.value(QLatin1String("playerName"))},
                    {QStringLiteral("avatar"), last.value(QLatin1String("avatar"))}};
                peer_->sendToLatest(QJsonDocument(registered).toJson(QJsonDocument::Compact));
            });
        }
        if (client_.connected() && target_ == Target::Peer)
            return true;
        target_ = Target::Peer;
        const int before = peer_->connectionCount();
        return openLink(peer_->url(), [this, before] { return peer_->connectionCount() > before; });
    }

    // Creates an account on the game server the way a player does, the code
    // read from the outbox; the client is then signed in to it.
    Q_INVOKABLE bool createAccount(const QString &pseudo, const QString &email, const QString &password)
    {
        if (target_ != Target::Server || !client_.connected()) {
            qWarning() << "accounts are made on the game server: startServer() first";
            return false;
        }
        QSignalSpy sent(&client_, &NetworkManager::verificationCodeSent);
        QSignalSpy refused(&client_, &NetworkManager::verificationCodeFailed);
        client_.requestVerificationCode(pseudo, email, password, QStringLiteral("avataaars1.svg"));
        if (!QTest::qWaitFor([&] { return sent.size() + refused.size() > 0; }, 10000) || sent.isEmpty()) {
            qWarning() << "verification code refused:" << refused;
            return false;
        }
        const QString code = lastCode(email);
        if (code.isEmpty()) {
            qWarning() << "no code in the outbox for the new account";
            return false;
        }
        QSignalSpy registered(&client_, &NetworkManager::registerSuccess);
        QSignalSpy failed(&client_, &NetworkManager::registerFailed);
        QSignalSpy wrongCode(&client_, &NetworkManager::verifyCodeFailed);
        client_.verifyCodeAndRegister(sent.first().first().toString(), code);
        if (!QTest::qWaitFor([&] { return registered.size() + failed.size() + wrongCode.size() > 0; }, 10000)
            || registered.isEmpty()) {
            qWarning() << "registration refused:" << failed << wrongCode;
            return false;
        }
        return true;
    }

    Q_INVOKABLE QString outboxPath() const
    {
        return dataDir_ ? dataDir_->filePath(QStringLiteral("outbox")) : QString();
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
        return dataDir_ ? outbox::count(outboxPath()) : 0;
    }

    // Whether this run has linked the client to a peer or server yet: the
    // client cannot be made to forget a link (it reopens it by itself).
    Q_INVOKABLE bool everLinked() const { return target_ != Target::None; }

    Q_INVOKABLE QString shotsDirectory() const { return qEnvironmentVariable("VIEW_SHOTS_DIR"); }

    // The window size a screenshot run asks for ("1920x1080"), "" if none.
    Q_INVOKABLE QString shotsWindowSize() const { return qEnvironmentVariable("VIEW_SHOTS_SIZE"); }

    Q_INVOKABLE QString peerUrl() const { return peer_ ? peer_->url() : QString(); }

    // Plays one frame from the peer; true once the client has read it.
    Q_INVOKABLE bool reply(const QVariantMap &frame)
    {
        return target_ == Target::Peer && peer_ && peer_->play(QJsonObject::fromVariantMap(frame));
    }

    // Every message of this type the client has sent so far to what it is
    // connected to now (the scripted peer, or the server through the relay).
    Q_INVOKABLE QVariantList sent(const QString &type)
    {
        QVariantList messages;
        const QList<QJsonObject> *received = nullptr;
        if (target_ == Target::Peer && peer_)
            received = &peer_->received();
        else if (target_ == Target::Server && relay_)
            received = &relay_->received();
        if (!received)
            return messages;
        flush(*received);
        for (const QJsonObject &message : *received) {
            if (message.value(QLatin1String("type")).toString() == type)
                messages.append(message.toVariantMap());
        }
        return messages;
    }

    // CPU time (user and system) this process has used so far, in seconds:
    // the table benchmark reads it around the phases it measures.
    Q_INVOKABLE double processCpuSeconds() const
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
        return seconds(usage.ru_utime) + seconds(usage.ru_stime);
    }

    // Resident memory now, and the most this process has held so far, in KiB.
    Q_INVOKABLE int residentKb() const { return int(residentKilobytes()); }
    Q_INVOKABLE int peakResidentKb() const
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return int(usage.ru_maxrss);  // KiB on Linux
    }

    // Every message of this type the game server has sent to the client.
    Q_INVOKABLE QVariantList fromServer(const QString &type) const
    {
        QVariantList messages;
        if (!relay_)
            return messages;
        for (const QJsonObject &message : relay_->delivered()) {
            if (message.value(QLatin1String("type")).toString() == type)
                messages.append(message.toVariantMap());
        }
        return messages;
    }

    // Stops the game server and starts it again on the same database, as an
    // operator's restart does: it forgets every link, seat, queue and token
    // it held. The client finds its way back by itself.
    Q_INVOKABLE bool restartServer()
    {
        if (!server_)
            return false;
        stopping_ = true;
        server_->terminate();
        if (!server_->waitForFinished(5000))
            server_->kill();
        server_->waitForFinished(1000);
        server_.reset();
        stopping_ = false;
        QString url;
        if (!startServerProcess(url))
            return false;
        relay_->setUpstream(url);
        relay_->cutLatest();
        return true;
    }

    // Cuts the client's link to the game server under it; the client finds
    // its way back by itself.
    Q_INVOKABLE void cutServerLink()
    {
        if (relay_)
            relay_->cutLatest();
    }

    // Keeps the client's link to the game server down (true) until released.
    Q_INVOKABLE void holdServerLink(bool held)
    {
        if (relay_)
            relay_->setHolding(held);
    }

    // How many links the client has opened to the game server so far.
    Q_INVOKABLE int serverLinkCount() const { return relay_ ? relay_->connectionCount() : 0; }

    // Cuts the peer's link without a close handshake.
    Q_INVOKABLE void dropPeer()
    {
        if (peer_) {
            droppedPort_ = peer_->port();
            peer_->shutDown();
            peer_.reset();
        }
    }

    // A server that comes back where the dropped peer was; true once the
    // client has found it there by itself.
    Q_INVOKABLE bool listenWherePeerWas()
    {
        if (droppedPort_ == 0)
            return false;
        standIn_ = std::make_unique<RecordingServer>(droppedPort_);
        if (standIn_->port() != droppedPort_)
            return false;
        return QTest::qWaitFor([this] { return standIn_->connectionCount() > 0; }, 10000);
    }

private:
    enum class Target { None, Server, Peer };

    // Points the client at this address. A client that is already connected
    // stays "connected" for the views while its socket is replaced, so the
    // new link is known to be open only once the client has said so again.
    template<typename FarSide>
    bool openLink(const QString &url, FarSide farSideReady)
    {
        QSignalSpy opened(&client_, &NetworkManager::connectedChanged);
        client_.connectToServer(url);
        return QTest::qWaitFor([&] {
            return !opened.isEmpty() && client_.connected() && farSideReady();
        }, 10000);
    }

    bool writeSettings(const QString &file) const
    {
        QSettings settings(file, QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("accounts"));
        settings.setValue(QStringLiteral("database/driver"), QStringLiteral("sqlite"));
        settings.setValue(QStringLiteral("database/path"), dataDir_->filePath(QStringLiteral("accounts.sqlite")));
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
        dataDir_ = std::make_unique<QTemporaryDir>();
        const QString settingsFile = dataDir_->filePath(QStringLiteral("server.ini"));
        if (!dataDir_->isValid() || !writeSettings(settingsFile)) {
            qWarning() << "server settings cannot be written";
            return false;
        }
        QString serverUrl;
        if (!startServerProcess(serverUrl))
            return false;
        relay_ = std::make_unique<RecordingRelay>(serverUrl);
        return relay_->isListening();
    }

    // The server on the run's settings and data; serverUrl is where it listens.
    bool startServerProcess(QString &serverUrl)
    {
        const QString settingsFile = dataDir_->filePath(QStringLiteral("server.ini"));
        server_ = std::make_unique<QProcess>();
        server_->setProcessChannelMode(QProcess::SeparateChannels);
        server_->start(QStringLiteral(COINCHE_SERVER_PATH),
                        QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                    QStringLiteral("--pace"), QStringLiteral("0"),
                                    QStringLiteral("--settings"), settingsFile}
                            // A test may pace the server, fix its seed or
                            // shorten its games; later options win.
                            + QProcess::splitCommand(qEnvironmentVariable("VIEW_TEST_SERVER_ARGS")));
        if (!server_->waitForStarted(5000))
            return false;
        // The server names its port on its first lines of output.
        const QRegularExpression portPattern(QStringLiteral("ws://[^:]+:(\\d+)"));
        QByteArray output;
        const bool found = QTest::qWaitFor([&] {
            output += server_->readAllStandardOutput() + server_->readAllStandardError();
            const auto match = portPattern.match(QString::fromUtf8(output));
            if (match.hasMatch())
                serverUrl = QStringLiteral("ws://127.0.0.1:%1").arg(match.captured(1));
            return match.hasMatch() || server_->state() == QProcess::NotRunning;
        }, 10000);
        if (!found || serverUrl.isEmpty()) {
            qWarning() << "server output:" << output;
            return false;
        }
        // Its log is read as it comes, so that the server never waits on a
        // full pipe; the end of it is shown if the server stops by itself.
        serverLog_ = output.right(kServerLogTail);
        const auto keepLog = [this] {
            serverLog_ += server_->readAllStandardOutput() + server_->readAllStandardError();
            serverLog_ = serverLog_.right(kServerLogTail);
        };
        connect(server_.get(), &QProcess::readyReadStandardOutput, this, keepLog);
        connect(server_.get(), &QProcess::readyReadStandardError, this, keepLog);
        connect(server_.get(), &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            if (!stopping_)
                qWarning().noquote() << "the game server stopped during the run:" << status << code
                                     << "\n" << QString::fromUtf8(serverLog_);
        });
        return true;
    }

    // Everything the client had sent before this call has been recorded
    // once it returns: a marker sent now comes back last on the same stream.
    void flush(const QList<QJsonObject> &received)
    {
        const qsizetype before = received.size();
        if (!client_.sendMessage({{QStringLiteral("type"), QStringLiteral("__marker")}}))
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

    NetworkManager &client_;
    std::unique_ptr<QTemporaryDir> dataDir_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<RecordingRelay> relay_;
    std::unique_ptr<ScriptedPeer> peer_;
    std::unique_ptr<RecordingServer> standIn_;
    static constexpr qsizetype kServerLogTail = 4096;
    QByteArray serverLog_;
    bool stopping_ = false;
    Target target_ = Target::None;
    quint16 droppedPort_ = 0;
};

class ViewTestSetup : public QObject
{
    Q_OBJECT

public slots:
    // Before any window: the views draw with the scene graph the client
    // would choose on this display (QSG_RHI_BACKEND or QT_QUICK_BACKEND in a
    // test's environment names another).
    void applicationAvailable() { rendererchoice::chooseSceneGraph(); }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The same identity, style and display font as the application, so
        // that what the tests and the screenshot tour see is what players see.
        viewstartup::setIdentity();
        if (!lookPrepared_) {
            systemFontFamily_ = viewstartup::prepareLook();
            lookPrepared_ = true;
        }
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        viewstartup::addImageProviders(*engine);
        applyViewTestAudioOutputs(*engine);
        network_ = std::make_unique<NetworkManager>();
        backend_ = std::make_unique<ViewTestBackend>(*network_);
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("networkManager"), network_.get());
        context->setContextProperty(QStringLiteral("backend"), backend_.get());
        context->setContextProperty(QStringLiteral("systemFontFamily"), systemFontFamily_);
        context->setContextProperty(QStringLiteral("defaultPlayerName"), qEnvironmentVariable("VIEW_TEST_PLAYER_NAME", QStringLiteral("Invité42")));
        context->setContextProperty(QStringLiteral("autoLoginEmail"), qEnvironmentVariable("VIEW_TEST_AUTOLOGIN_EMAIL"));
        context->setContextProperty(QStringLiteral("autoLoginPassword"), qEnvironmentVariable("VIEW_TEST_AUTOLOGIN_PASSWORD"));
        context->setContextProperty(QStringLiteral("autoLoginAvatar"), QString());
        context->setContextProperty(QStringLiteral("disableAutoLogin"), false);
        context->setContextProperty(QStringLiteral("windowPositioner"), &positioner_);
        context->setContextProperty(QStringLiteral("orientationHelper"), &orientation_);
        context->setContextProperty(QStringLiteral("gameModel"), static_cast<QObject *>(nullptr));
        // As at start-up: each new game model is handed to the views.
        QObject::connect(network_.get(), &NetworkManager::gameModelReady, engine, [context, this] {
            context->setContextProperty(QStringLiteral("gameModel"),
                                        static_cast<QObject *>(network_->gameModel()));
        });
    }

    void cleanupTestCase()
    {
        backend_.reset();
    }

private:
    bool lookPrepared_ = false;
    QString systemFontFamily_;
    std::unique_ptr<NetworkManager> network_;
    std::unique_ptr<ViewTestBackend> backend_;
    WindowPositioner positioner_;
    OrientationHelper orientation_;
};
