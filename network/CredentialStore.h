#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;

// The password of the stored sign-in credentials, kept in the platform's
// protected credential store (QtKeychain: Windows Credential Manager, macOS
// Keychain, Secret Service on Linux) and never in the settings file.
//
// The platform calls are asynchronous while the connection layer's interface
// is synchronous, so the store is read once, started at construction, and the
// password is then kept in memory for the session. The first question asked
// before the answer came waits for it (bounded); start-up itself never waits.
// Writes update the memory copy at once and reach the platform store in the
// background; the destructor waits for writes still in flight so that a
// quick exit does not lose them.
//
// Older clients kept the password in clear in the settings file (auth/password).
// Such a value is used, written to the store and removed from the file once
// the store holds it. Without a store it is removed at once and serves only
// the current session.
//
// When no store is reachable (a Linux session without a Secret Service),
// nothing is ever written anywhere and a warning is logged once.
class CredentialStore : public QObject
{
    Q_OBJECT
public:
    // Longest wait for the platform store at construction and at destruction.
    static constexpr int DefaultWaitMs = 5000;

    // service: the application's entry name in the platform store.
    explicit CredentialStore(const QString &service, QObject *parent = nullptr,
                             int waitMs = DefaultWaitMs);
    ~CredentialStore() override;

    // Whether the platform store answered the start-up read. These three
    // wait (bounded) for that read when it is still on its way.
    bool isAvailable() const { ensureRead(); return available_; }
    bool hasPassword() const { ensureRead(); return password_.has_value(); }
    QString password() const { ensureRead(); return password_.value_or(QString()); }

    // Keeps the password for this session and, when a store is available,
    // writes it there.
    void setPassword(const QString &password);
    // Forgets the password here and in the platform store.
    void removePassword();

    // Waits (bounded) for writes and removals still on their way to the
    // platform store. Runs the event loop: call it while the caller is whole.
    void finishPendingWork();

    // The name of the application's entry used by the client.
    static QString defaultServiceName();

signals:
    // The start-up read finished late (after the wait expired) and changed
    // what is known about the stored password.
    void passwordChanged();

private:
    void ensureRead() const;
    void startRead();
    void onReadFinished(int error, const QString &errorString, const QString &value);
    void migrateLegacyPassword();
    void writeToPlatform(const QString &password);
    void deleteFromPlatform();
    void jobStarted();
    void jobFinished();
    void wakeWaiter();
    // Runs the event loop until done() or the wait limit, whichever first.
    void waitUntil(const std::function<bool()> &done);
    static void warnUnavailableOnce(const QString &reason);

    const QString service_;
    const int waitMs_;
    bool available_ = false;
    bool readDone_ = false;
    // Set by a local write or removal: a late start-up answer must not undo it.
    bool changedLocally_ = false;
    std::optional<QString> password_;
    int runningJobs_ = 0;
    QEventLoop *waitLoop_ = nullptr;
};
