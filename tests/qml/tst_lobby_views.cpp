// Qt Quick Test runner for the matchmaking, lobby and statistics views: the
// application's context values around one real NetworkManager (the window's),
// plus `peers`, which opens further real NetworkManager clients on the same
// game server for the other players of a queue, a lobby or a friendship.
#include "ViewTestSetup.h"

#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <algorithm>
#include <vector>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

class PeerClients : public QObject
{
    Q_OBJECT

public:
    PeerClients(QQmlContext &context, NetworkManager &windowClient, ViewTestBackend &backend)
        : context_(context), windowClient_(windowClient), backend_(backend)
    {
    }

    // A new client linked to the game server the window's client is linked
    // to (backend.startServer() first); null if it could not connect.
    Q_INVOKABLE QObject *open()
    {
        if (windowClient_.serverUrl().isEmpty()) {
            qWarning() << "the window's client is linked to no server yet";
            return nullptr;
        }
        auto *client = new NetworkManager(this);
        QQmlEngine::setObjectOwnership(client, QQmlEngine::CppOwnership);
        clients_.push_back(client);
        client->connectToServer(windowClient_.serverUrl());
        if (!QTest::qWaitFor([client] { return client->connected(); }, 10000)) {
            qWarning() << "a peer client could not reach the server";
            return nullptr;
        }
        return client;
    }

    // Enters the client as a guest of this name.
    Q_INVOKABLE bool enterAsGuest(QObject *peer, const QString &name)
    {
        NetworkManager *client = qobject_cast<NetworkManager *>(peer);
        if (!client)
            return false;
        // A guest's "registered" names the player; no success signal.
        QSignalSpy refused(client, &NetworkManager::registerFailed);
        client->registerPlayer(name, QStringLiteral("avataaars5.svg"));
        return QTest::qWaitFor([&] { return client->playerPseudo() == name || !refused.isEmpty(); }, 10000)
               && refused.isEmpty();
    }

    // Creates an account the way a player does (the code read from the
    // server's outbox) and leaves the client signed in to it.
    Q_INVOKABLE bool createAccount(QObject *peer, const QString &pseudo, const QString &email,
                                   const QString &password, const QString &avatar)
    {
        NetworkManager *client = qobject_cast<NetworkManager *>(peer);
        if (!client)
            return false;
        QSignalSpy sent(client, &NetworkManager::verificationCodeSent);
        QSignalSpy refused(client, &NetworkManager::verificationCodeFailed);
        client->requestVerificationCode(pseudo, email, password, avatar);
        if (!QTest::qWaitFor([&] { return sent.size() + refused.size() > 0; }, 10000) || sent.isEmpty()) {
            qWarning() << "verification code refused:" << refused;
            return false;
        }
        const QString code = backend_.lastCode(email);
        QSignalSpy registered(client, &NetworkManager::registerSuccess);
        QSignalSpy failed(client, &NetworkManager::registerFailed);
        client->verifyCodeAndRegister(email, code);
        if (!QTest::qWaitFor([&] { return registered.size() + failed.size() > 0; }, 10000)
            || registered.isEmpty()) {
            qWarning() << "registration refused:" << failed;
            return false;
        }
        return true;
    }

    // Signs the client in to an existing account.
    Q_INVOKABLE bool signIn(QObject *peer, const QString &email, const QString &password)
    {
        NetworkManager *client = qobject_cast<NetworkManager *>(peer);
        if (!client)
            return false;
        QSignalSpy success(client, &NetworkManager::loginSuccess);
        QSignalSpy failure(client, &NetworkManager::loginFailed);
        client->loginAccount(email, password);
        return QTest::qWaitFor([&] { return success.size() + failure.size() > 0; }, 10000)
               && !success.isEmpty();
    }

    // The sign-in the next window's splash makes, as the command line's
    // e-mail and password would ("" for none).
    Q_INVOKABLE void setAutoLogin(const QString &email, const QString &password)
    {
        context_.setContextProperty(QStringLiteral("autoLoginEmail"), email);
        context_.setContextProperty(QStringLiteral("autoLoginPassword"), password);
    }

    // Ends a client's link the way a closed program does.
    Q_INVOKABLE void close(QObject *peer)
    {
        NetworkManager *client = qobject_cast<NetworkManager *>(peer);
        const auto it = std::find(clients_.begin(), clients_.end(), client);
        if (it == clients_.end())
            return;
        clients_.erase(it);
        delete client;
    }

    Q_INVOKABLE void closeAll()
    {
        const std::vector<NetworkManager *> clients = clients_;
        clients_.clear();
        for (NetworkManager *client : clients)
            delete client;
    }

private:
    QQmlContext &context_;
    NetworkManager &windowClient_;
    ViewTestBackend &backend_;
    std::vector<NetworkManager *> clients_;
};

class LobbyViewTestSetup : public ViewTestSetup
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        ViewTestSetup::qmlEngineAvailable(engine);
        QQmlContext *context = engine->rootContext();
        auto *client = qobject_cast<NetworkManager *>(context->contextProperty(QStringLiteral("networkManager")).value<QObject *>());
        auto *backend = qobject_cast<ViewTestBackend *>(context->contextProperty(QStringLiteral("backend")).value<QObject *>());
        Q_ASSERT(client && backend);
        peers_ = std::make_unique<PeerClients>(*context, *client, *backend);
        context->setContextProperty(QStringLiteral("peers"), peers_.get());
    }

    void cleanupTestCase()
    {
        peers_.reset();
        ViewTestSetup::cleanupTestCase();
    }

private:
    std::unique_ptr<PeerClients> peers_;
};

QUICK_TEST_MAIN_WITH_SETUP(lobby_views, LobbyViewTestSetup)

#include "tst_lobby_views.moc"
