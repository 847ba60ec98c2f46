// Stored sign-in credentials against a real Secret Service (gnome-keyring on
// a private session bus, started by with-keyring.sh).

#include "ClientTestSettings.h"
#include "CredentialStore.h"
#include "CredentialsReady.h"
#include "ScriptedPeer.h"

#include <QEventLoop>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTimer>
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
    // The job lives on the stack. With self-deletion left on, it would be deleted once by itself
    // after finishing and again at the end of this scope.
    job.setAutoDelete(false);
    job.setKey(QStringLiteral("password"));
    QEventLoop loop;
    // Connected before start(), so the end of the job cannot be missed; the loop below then blocks
    // until the store has answered.
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    *found = job.error() == QKeychain::NoError;
    // Any error, a missing entry included, leaves *found false, so callers check the flag and not
    // just the text.
    return job.textData();
}

// Syncs first so that pending changes reach the disk, then reads the raw bytes. A file that cannot
// be opened gives an empty array.
QByteArray settingsFileBytes()
{
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

// A restart of the client is played by letting one NetworkManager go out of scope, which completes
// its pending store work, and building another on the same settings and store. What the second one
// knows must therefore have been kept outside the process memory of the first.
class TestCredentialStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void storeIsReachable();
    void gettersNeverWaitAndTheAnswerIsAnnounced();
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

// Empties both places that outlive a test: the settings file directly, the platform store through
// clearCredentials(). The manager is destroyed on return, so the removal is complete before the
// test starts.
void TestCredentialStore::init()
{
    QSettings().clear();
    NetworkManager manager;
    manager.clearCredentials();
}

void TestCredentialStore::storeIsReachable()
{
    CredentialStore store(CredentialStore::defaultServiceName());
    QSignalSpy loaded(&store, &CredentialStore::loaded);
    store.load();
    QVERIFY(loaded.wait());
    // The loaded signal alone does not prove that a store exists, because it also comes when the
    // wait for an answer runs out.
    QVERIFY2(store.isAvailable(), "the Secret Service of the test session did not answer");
}

// A property the views bind to answers with what is known, at once: no event
// is handled while it is read (a nested event loop would run the queued
// timer), and the store's answer comes later through the change signal.
void TestCredentialStore::gettersNeverWaitAndTheAnswerIsAnnounced()
{
    {
        NetworkManager first;
        first.saveCredentials(email, password);
    }
    NetworkManager manager;
    QSignalSpy changed(&manager, &NetworkManager::storedCredentialsChanged);
    QSignalSpy loaded(&manager, &NetworkManager::storedCredentialsLoadedChanged);
    bool eventHandled = false;
    // A zero timer fires as soon as an event loop runs in this thread, so a flag still false after
    // the reads shows that none of them ran one.
    QTimer::singleShot(0, &manager, [&eventHandled] { eventHandled = true; });

    QVERIFY(!manager.storedCredentialsLoaded());
    QVERIFY(!manager.property("hasStoredCredentials").toBool());
    // The address is known at once while the password is not, so storedEmail is filled although
    // hasStoredCredentials is still false and tryAutoLogin() refuses.
    QCOMPARE(manager.property("storedEmail").toString(), email);
    QVERIFY(!manager.tryAutoLogin());
    QVERIFY2(!eventHandled, "a getter ran the event loop");

    QVERIFY(loaded.wait());
    QVERIFY(manager.storedCredentialsLoaded());
    QCOMPARE(changed.size(), 1);
    QVERIFY(manager.hasStoredCredentials());
    QCOMPARE(loaded.size(), 1);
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
    // The address may be in the settings file, the password may not. Finding the address also
    // shows that the file was really read, which an absence check on an empty array would not.
    QVERIFY(!settingsFileBytes().contains(password.toUtf8()));
    QVERIFY(settingsFileBytes().contains(email.toUtf8()));

    NetworkManager restarted;
    ScriptedPeer peer(restarted);
    QVERIFY(peer.start());
    QVERIFY(waitForStoredCredentials(restarted));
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
        QVERIFY(waitForStoredCredentials(second));
        QVERIFY(second.hasStoredCredentials());
        QSignalSpy changed(&second, &NetworkManager::storedCredentialsChanged);
        second.clearCredentials();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!second.hasStoredCredentials());
        QCOMPARE(second.storedEmail(), QString());
    }
    // Starts as true so that only the read from the platform store can turn it false.
    bool found = true;
    platformPassword(&found);
    QVERIFY(!found);

    NetworkManager third;
    ScriptedPeer peer(third);
    QVERIFY(peer.start());
    QVERIFY(waitForStoredCredentials(third));
    QVERIFY(!third.hasStoredCredentials());
    QVERIFY(!third.tryAutoLogin());
    // Flushed before looking at the list, since an empty list would say nothing about a request
    // still on its way.
    QVERIFY(peer.flush());
    QVERIFY(peer.sent().isEmpty());
}

void TestCredentialStore::addressWithoutPasswordDoesNotSignIn()
{
    // Only the address is written and init() has emptied the store, so the manager has an address
    // to show but nothing to sign in with.
    QSettings().setValue(QStringLiteral("auth/email"), email);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QVERIFY(waitForStoredCredentials(manager));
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
        // The store now holds one password and the settings file another. The one from the file
        // must win: it is what the login request carries and what the store holds afterwards.
        settings.setValue(QStringLiteral("auth/password"), legacy);
        settings.sync();
    }
    // Confirms the starting state, so that the same search coming up empty later shows a real
    // removal.
    QVERIFY(settingsFileBytes().contains(legacy.toUtf8()));

    {
        NetworkManager manager;
        ScriptedPeer peer(manager);
        QVERIFY(peer.start());
        QVERIFY(waitForStoredCredentials(manager));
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

    // The settings entry is gone by now, so this manager can only get the password from the store.
    NetworkManager restarted;
    QVERIFY(waitForStoredCredentials(restarted));
    QVERIFY(restarted.hasStoredCredentials());
}

// A store that does not answer within the wait (here: none at all) counts
// as answered with nothing, and its late answer is taken in when it comes,
// unless the player acted meanwhile.
void TestCredentialStore::lateStartUpAnswerFillsInButNeverUndoesALocalChange()
{
    const QString service = CredentialStore::defaultServiceName();
    {
        CredentialStore writer(service);
        writer.setPassword(password);
    }

    CredentialStore late(service, nullptr, 0);
    QSignalSpy loaded(&late, &CredentialStore::loaded);
    QSignalSpy changed(&late, &CredentialStore::passwordChanged);
    late.load();
    QVERIFY(!late.hasPassword());
    QVERIFY(loaded.wait());
    QVERIFY(changed.isEmpty() || changed.size() == 1);
    // The late answer may already have arrived while loaded was awaited. Waiting is right only
    // when it has not, because wait() looks for a further emission and would time out.
    if (changed.isEmpty())
        QVERIFY(changed.wait());
    // The late answer is announced through passwordChanged alone; loaded is not emitted a second
    // time.
    QCOMPARE(loaded.size(), 1);
    QVERIFY(late.isAvailable());
    QCOMPARE(late.password(), password);

    CredentialStore clearedMeanwhile(service);
    clearedMeanwhile.load();
    // No event loop runs between load() and this call, so the removal is made while the read is
    // still open. The old password must then neither return to memory nor stay in the store.
    clearedMeanwhile.removePassword();
    // The read, started first, answers with the old password while this runs.
    clearedMeanwhile.finishPendingWork();
    QVERIFY(clearedMeanwhile.isAvailable());
    QVERIFY(!clearedMeanwhile.hasPassword());
    bool found = true;
    platformPassword(&found);
    QVERIFY(!found);
}

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credentialstore.moc"
