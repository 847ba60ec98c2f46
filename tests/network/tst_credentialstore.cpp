// Stored sign-in credentials against a real Secret Service (gnome-keyring on
// a private session bus, started by with-keyring.sh).

#include "ClientTestSettings.h"
#include "CredentialStore.h"
#include "ScriptedPeer.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {
const QString email = QStringLiteral("ana@example.org");
const QString password = QStringLiteral("Zx9!stored-pass");

// The password as the platform store holds it, read without the client's code.
QString platformPassword(bool *found)
{
    QKeychain::ReadPasswordJob job(CredentialStore::defaultServiceName());
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("password"));
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    *found = job.error() == QKeychain::NoError;
    return job.textData();
}

QByteArray settingsFileBytes()
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestCredentialStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void storeIsReachable();
    void savedCredentialsSurviveARestartAndSignIn();
    void clearCredentialsRemovesThePassword();
    void addressWithoutPasswordDoesNotSignIn();
    void legacyClearTextPasswordMovesIntoTheStore();
    void lateStartUpAnswerFillsInButNeverUndoesALocalChange();
};

void TestCredentialStore::initTestCase()
{
    useClientTestSettings();
}

void TestCredentialStore::init()
{
    QSettings().clear();
    NetworkManager manager;
    manager.clearCredentials();
}

void TestCredentialStore::storeIsReachable()
{
    CredentialStore store(CredentialStore::defaultServiceName());
    QVERIFY2(store.isAvailable(), "the Secret Service of the test session did not answer");
}

void TestCredentialStore::savedCredentialsSurviveARestartAndSignIn()
{
    {
        NetworkManager first;
        QSignalSpy changed(&first, &NetworkManager::storedCredentialsChanged);
        first.saveCredentials(email, password);
        QCOMPARE(changed.size(), 1);
        // As the views read them.
        QVERIFY(first.property("hasStoredCredentials").toBool());
        QCOMPARE(first.property("storedEmail").toString(), email);
    }  // destroying it finishes the write

    bool found = false;
    QCOMPARE(platformPassword(&found), password);
    QVERIFY(found);
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));
    QVERIFY(settingsFileBytes().contains(email.toUtf8()));

    NetworkManager restarted;
    ScriptedPeer peer(restarted);
    QVERIFY(peer.start());
    QVERIFY(restarted.hasStoredCredentials());
    QCOMPARE(restarted.storedEmail(), email);
    QVERIFY(restarted.tryAutoLogin());
    QVERIFY(peer.waitForSent(QStringLiteral("loginAccount")));
    const QJsonObject login = peer.sent(QStringLiteral("loginAccount")).first();
    QCOMPARE(login.value(QLatin1String("email")).toString(), email);
    QCOMPARE(login.value(QLatin1String("password")).toString(), password);
    QCOMPARE(login.value(QLatin1String("version")).toInt(), 10);
}

void TestCredentialStore::clearCredentialsRemovesThePassword()
{
    {
        NetworkManager first;
        first.saveCredentials(email, password);
    }
    {
        NetworkManager second;
        QVERIFY(second.hasStoredCredentials());
        QSignalSpy changed(&second, &NetworkManager::storedCredentialsChanged);
        second.clearCredentials();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!second.hasStoredCredentials());
        QCOMPARE(second.storedEmail(), QString());
    }
    bool found = true;
    platformPassword(&found);
    QVERIFY(!found);

    NetworkManager third;
    ScriptedPeer peer(third);
    QVERIFY(peer.start());
    QVERIFY(!third.hasStoredCredentials());
    QVERIFY(!third.tryAutoLogin());
    QVERIFY(peer.flush());
    QVERIFY(peer.sent().isEmpty());
}

void TestCredentialStore::addressWithoutPasswordDoesNotSignIn()
{
    QSettings().setValue(QStringLiteral("auth/email"), email);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QCOMPARE(manager.storedEmail(), email);
    QVERIFY(!manager.hasStoredCredentials());
    QVERIFY(!manager.tryAutoLogin());
    QVERIFY(peer.flush());
    QVERIFY(peer.sent().isEmpty());
}

void TestCredentialStore::legacyClearTextPasswordMovesIntoTheStore()
{
    const QString legacy = QStringLiteral("Old-clear-text-7");
    {
        NetworkManager first;
        first.saveCredentials(email, password);  // an older value in the store
    }
    {
        QSettings settings;
        settings.setValue(QStringLiteral("auth/password"), legacy);
        settings.sync();
    }
    QVERIFY(settingsFileBytes().contains(legacy.toUtf8()));

    {
        NetworkManager manager;
        ScriptedPeer peer(manager);
        QVERIFY(peer.start());
        QVERIFY(manager.hasStoredCredentials());
        QVERIFY(manager.tryAutoLogin());
        QVERIFY(peer.waitForSent(QStringLiteral("loginAccount")));
        QCOMPARE(peer.sent(QStringLiteral("loginAccount")).first()
                     .value(QLatin1String("password")).toString(), legacy);
    }

    QVERIFY(!QSettings().contains(QStringLiteral("auth/password")));
    QVERIFY(!settingsFileBytes().contains(legacy.toUtf8()));
    bool found = false;
    QCOMPARE(platformPassword(&found), legacy);
    QVERIFY(found);

    NetworkManager restarted;
    QVERIFY(restarted.hasStoredCredentials());
}

// A store that does not answer within the start-up wait (here: no wait at
// all) is taken in when its answer comes, unless the player acted meanwhile.
void TestCredentialStore::lateStartUpAnswerFillsInButNeverUndoesALocalChange()
{
    const QString service = CredentialStore::defaultServiceName();
    {
        CredentialStore writer(service);
        writer.setPassword(password);
    }

    CredentialStore late(service, nullptr, 0);
    QSignalSpy changed(&late, &CredentialStore::passwordChanged);
    QVERIFY(!late.hasPassword());
    QVERIFY(changed.wait());
    QVERIFY(late.isAvailable());
    QCOMPARE(late.password(), password);

    CredentialStore clearedMeanwhile(service, nullptr, 0);
    clearedMeanwhile.removePassword();
    // The start-up read answers with the old password while this runs.
    clearedMeanwhile.finishPendingWork();
    QVERIFY(!clearedMeanwhile.hasPassword());
    bool found = true;
    platformPassword(&found);
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
