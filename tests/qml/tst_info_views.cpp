// Qt Quick Test runner for the friends, settings and information screens:
// the views' runner, plus `secondPlayer`, another player's NetworkManager on
// the same game server (friend requests, online states, what others see).
#include "ViewTestSetup.h"

#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Coinche_NetworkPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_AppPlugin)
Q_IMPORT_QML_PLUGIN(Coinche_GamePlugin)

class SecondPlayer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(NetworkManager *network READ network NOTIFY networkChanged)

public:
    SecondPlayer(NetworkManager &firstClient, ViewTestBackend &backend)
        : firstClient_(firstClient), backend_(backend)
    {
        renew();
    }

    NetworkManager *network() const { return network_.get(); }

    // Connects to the server the first client is on (through the same
    // relay); true once the link is open.
    Q_INVOKABLE bool connectToServer()
    {
        if (network_->connected())
            return true;
        network_->connectToServer(firstClient_.serverUrl());
        return QTest::qWaitFor([this] { return network_->connected(); }, 10000);
    }

    // Makes an account through the mailed code; signed in to it afterwards.
    Q_INVOKABLE bool createAccount(const QString &pseudo, const QString &email, const QString &password)
    {
        if (!connectToServer())
            return false;
        QSignalSpy sent(network_.get(), &NetworkManager::verificationCodeSent);
        network_->requestVerificationCode(pseudo, email, password, QStringLiteral("avataaars7.svg"));
        if (!QTest::qWaitFor([&] { return !sent.isEmpty(); }, 10000))
            return false;
        QSignalSpy registered(network_.get(), &NetworkManager::registerSuccess);
        network_->verifyCodeAndRegister(email, backend_.lastCode(email));
        if (!QTest::qWaitFor([&] { return !registered.isEmpty(); }, 10000))
            return false;
        return registerForPlay(pseudo);
    }

    // A fresh client entered as a guest of this name.
    Q_INVOKABLE bool enterAsGuest(const QString &name)
    {
        renew();
        return connectToServer() && registerForPlay(name);
    }

    // The server's answer to a sign-in: "" when accepted, else its text.
    Q_INVOKABLE QString signIn(const QString &email, const QString &password)
    {
        if (!connectToServer())
            return QStringLiteral("no link");
        QSignalSpy accepted(network_.get(), &NetworkManager::loginSuccess);
        QSignalSpy refused(network_.get(), &NetworkManager::loginFailed);
        network_->loginAccount(email, password);
        if (!QTest::qWaitFor([&] { return !accepted.isEmpty() || !refused.isEmpty(); }, 10000))
            return QStringLiteral("no answer");
        return refused.isEmpty() ? QString() : refused.first().first().toString();
    }

    // Leaves as a closed application does: the link goes, the player is
    // offline; a fresh client (not connected) takes its place.
    Q_INVOKABLE void quit()
    {
        renew();
    }

signals:
    void networkChanged();

private:
    // Registered for play as the main menu does after a sign-in (lobbies
    // and games need it); true once the server has named the player.
    bool registerForPlay(const QString &name)
    {
        bool named = false;
        const QMetaObject::Connection watch = connect(
            network_.get(), &NetworkManager::messageReceived, this, [&named](const QString &message) {
                named = named
                        || QJsonDocument::fromJson(message.toUtf8()).object().value(QLatin1String("type"))
                               == QLatin1String("registered");
            });
        network_->registerPlayer(name, QStringLiteral("avataaars7.svg"));
        const bool done = QTest::qWaitFor([&named] { return named; }, 10000);
        disconnect(watch);
        return done;
    }

    void renew()
    {
        network_ = std::make_unique<NetworkManager>();
        emit networkChanged();
    }

    NetworkManager &firstClient_;
    ViewTestBackend &backend_;
    std::unique_ptr<NetworkManager> network_;
};

// The mails the run's server wrote to one address, decoded, as QML reads
// them: {to, subject, replyTo, body}.
class Mailbox : public QObject
{
    Q_OBJECT

public:
    explicit Mailbox(ViewTestBackend &backend) : backend_(backend) {}

    Q_INVOKABLE QVariantList mailsTo(const QString &address) const
    {
        QVariantList mails;
        for (const ReadMail &mail : outbox::mailsTo(backend_.outboxPath(), address))
            mails.append(QVariantMap{{QStringLiteral("to"), mail.to},
                                     {QStringLiteral("subject"), mail.subject},
                                     {QStringLiteral("replyTo"), mail.replyTo},
                                     {QStringLiteral("body"), mail.body}});
        return mails;
    }

private:
    ViewTestBackend &backend_;
};

class InfoViewTestSetup : public ViewTestSetup
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        ViewTestSetup::qmlEngineAvailable(engine);
        QQmlContext *context = engine->rootContext();
        auto *first = qobject_cast<NetworkManager *>(context->contextProperty(QStringLiteral("networkManager")).value<QObject *>());
        auto *backend = qobject_cast<ViewTestBackend *>(context->contextProperty(QStringLiteral("backend")).value<QObject *>());
        Q_ASSERT(first && backend);
        second_ = std::make_unique<SecondPlayer>(*first, *backend);
        context->setContextProperty(QStringLiteral("secondPlayer"), second_.get());
        mailbox_ = std::make_unique<Mailbox>(*backend);
        context->setContextProperty(QStringLiteral("mailbox"), mailbox_.get());
    }

    void cleanupTestCase()
    {
        second_.reset();
        mailbox_.reset();
        ViewTestSetup::cleanupTestCase();
    }

private:
    std::unique_ptr<SecondPlayer> second_;
    std::unique_ptr<Mailbox> mailbox_;
};

QUICK_TEST_MAIN_WITH_SETUP(info_views, InfoViewTestSetup)

#include "tst_info_views.moc"
