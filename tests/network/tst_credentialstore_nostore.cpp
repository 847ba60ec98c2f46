// Stored sign-in credentials on a machine without any credential store (no
// session bus): nothing is kept anywhere and everything else still works.

#include "ClientTestSettings.h"
#include "CredentialsReady.h"
#include "LogCapture.h"
#include "ScriptedPeer.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {
const QString email = QStringLiteral("ana@example.org");
const QString password = QStringLiteral("Zx9!stored-pass");
// Only a part of the warning, matched by linesContaining(); it has to follow the client's wording
// or the count drops to zero.
const QString noStoreWarning = QStringLiteral("Aucun coffre d'identifiants disponible");
} // namespace

// With no store to answer, a password can live only in the memory of the manager that received it.
// The tests build a second manager to show that nothing comes back after a restart.
class TestCredentialStoreWithoutStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void warnsOnceAndOffersNoAutomaticSignIn();
    void savingKeepsNothing_data();
    void savingKeepsNothing();
    void legacyClearTextPasswordLeavesTheSettingsFile();
    void signInByHandStillWorks();
};

void TestCredentialStoreWithoutStore::initTestCase()
{
    useClientTestSettings();
}

void TestCredentialStoreWithoutStore::init()
{
    // Clearing the settings is enough here, since there is no store that could carry a password
    // from one test to the next.
    QSettings().clear();
}

// Runs first: the warning is given once per process.
void TestCredentialStoreWithoutStore::warnsOnceAndOffersNoAutomaticSignIn()
{
    // The capture starts before the first manager and is read after the second, so a count of 1
    // shows both that the warning came and that a new object does not repeat it.
    LogCapture log;
    {
        NetworkManager first;
        QVERIFY(waitForStoredCredentials(first));
        QVERIFY(!first.hasStoredCredentials());
        QVERIFY(!first.tryAutoLogin());
    }
    NetworkManager second;
    QVERIFY(waitForStoredCredentials(second));
    QVERIFY(!second.hasStoredCredentials());
    QCOMPARE(log.linesContaining(noStoreWarning).size(), 1);
}

void TestCredentialStoreWithoutStore::savingKeepsNothing_data()
{
    QTest::addColumn<bool>("storeAnsweredFirst");
    QTest::newRow("saved after the store's answer") << true;
    // The address kept meanwhile is taken back once the store says no.
    QTest::newRow("saved before the store's answer") << false;
}

void TestCredentialStoreWithoutStore::savingKeepsNothing()
{
    QFETCH(bool, storeAnsweredFirst);
    {
        NetworkManager manager;
        if (storeAnsweredFirst)
            QVERIFY(waitForStoredCredentials(manager));
        // Created after the optional wait, so it counts from the save onwards: one change for the
        // save itself, and a second when the store's refusal arrives after it.
        QSignalSpy changed(&manager, &NetworkManager::storedCredentialsChanged);
        manager.saveCredentials(email, password);
        QCOMPARE(changed.size(), 1);
        if (!storeAnsweredFirst) {
            QVERIFY(waitForStoredCredentials(manager));
            QCOMPARE(changed.size(), 2);
        }
        QVERIFY(!manager.hasStoredCredentials());
        QCOMPARE(manager.storedEmail(), QString());
    }
    QSettings settings;
    // filter() matches parts of a key, so anything with "auth" in its path counts, the address as
    // well as the password.
    QVERIFY(settings.allKeys().filter(QStringLiteral("auth")).isEmpty());
    QFile file(settings.fileName());
    // The file need not exist when nothing was written, so failing to open it is accepted.
    if (file.open(QIODevice::ReadOnly))
        QVERIFY(!file.readAll().contains(password.toUtf8()));

    NetworkManager restarted;
    QVERIFY(waitForStoredCredentials(restarted));
    QVERIFY(!restarted.hasStoredCredentials());
    QVERIFY(!restarted.tryAutoLogin());
}

void TestCredentialStoreWithoutStore::legacyClearTextPasswordLeavesTheSettingsFile()
{
    const QString legacy = QStringLiteral("Old-clear-text-7");
    {
        // This scope ends before the manager is built, and QSettings writes its pending changes
        // when it is destroyed.
        QSettings settings;
        settings.setValue(QStringLiteral("auth/email"), email);
        settings.setValue(QStringLiteral("auth/password"), legacy);
    }
    {
        NetworkManager manager;
        ScriptedPeer peer(manager);
        QVERIFY(peer.start());
        QVERIFY(waitForStoredCredentials(manager));
        // Nowhere safe to keep it: out of the file once the store said no,
        // usable this session.
        QVERIFY(!QSettings().contains(QStringLiteral("auth/password")));
        QVERIFY(manager.hasStoredCredentials());
        QVERIFY(manager.tryAutoLogin());
        QVERIFY(peer.waitForSent(QStringLiteral("loginAccount")));
        QCOMPARE(peer.sent(QStringLiteral("loginAccount")).first()
                     .value(QLatin1String("password")).toString(), legacy);
    }
    // The first manager held the password in memory only and took it out of the file, so this one
    // starts with nothing.
    NetworkManager restarted;
    QVERIFY(waitForStoredCredentials(restarted));
    QVERIFY(!restarted.hasStoredCredentials());
}

void TestCredentialStoreWithoutStore::signInByHandStillWorks()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy success(&manager, &NetworkManager::loginSuccess);
    // Called without waiting for the store's answer: signing in with typed credentials must not
    // depend on it.
    manager.loginAccount(email, password);
    QVERIFY(peer.waitForSent(QStringLiteral("loginAccount")));
    // The name comes from the server's reply, not from the login call, which only had the address
    // and the password.
    QVERIFY(peer.play({{QStringLiteral("type"), QStringLiteral("loginAccountSuccess")},
                       {QStringLiteral("playerName"), QStringLiteral("Ana")}}));
    QCOMPARE(success.size(), 1);
    QCOMPARE(manager.playerPseudo(), QStringLiteral("Ana"));
}

QTEST_GUILESS_MAIN(TestCredentialStoreWithoutStore)
#include "tst_credentialstore_nostore.moc"
