#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;
class QTimer;

// The password of the stored sign-in credentials, kept in the platform's
// protected credential store (QtKeychain: Windows Credential Manager, macOS
// Keychain, Secret Service on Linux) and never in the settings file.
//
// The platform calls are asynchronous, and so is this store: load() starts
// the one read of the session (nothing is read at construction, so start-up
// does not pay for it), and loaded() says when the answer came, or when the
// store was given up on after the wait limit. The getters only say what is
// known at the time they are asked and never wait; a late answer that changes
// it is announced by passwordChanged(). Writes update the memory copy at once
// and reach the platform store in the background; the destructor waits for
// writes still in flight so that a quick exit does not lose them.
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
    // Longest wait for the platform store's read before it is given up on,
    // and for writes still in flight at destruction.
    static constexpr int DefaultWaitMs = 5000;

    // service: the application's entry name in the platform store.
    explicit CredentialStore(const QString &service, QObject *parent = nullptr,
                             int waitMs = DefaultWaitMs);
    ~CredentialStore() override;

    // Starts the read of the platform store; later calls do nothing.
    void load();
    bool loadStarted() const { return readStarted_; }
    // The read answered, or was given up on after the wait limit.
    bool isLoaded() const { return loaded_; }

    // What is known now; before the read answers, only a clear-text password
    // left by an older client (or one set in this session).
    bool isAvailable() const { return available_; }
    // The platform answered that it cannot keep anything.
    bool isUnavailable() const { return readDone_ && !available_; }
    bool hasPassword() const { return password_.has_value(); }
    QString password() const { return password_.value_or(QString()); }

    // Keeps the password for this session and, unless the store is known to
    // be missing, writes it there.
    void setPassword(const QString &password);
    // Forgets the password here and in the platform store.
    void removePassword();

    // Waits (bounded) for writes and removals still on their way to the
    // platform store. Runs the event loop: call it only when the session
    // ends (or in tests), never from a getter.
    void finishPendingWork();

    // The name of the application's entry used by the client.
    static QString defaultServiceName();

signals:
    // Once per store: the read answered or was given up on.
    void loaded();
    // The read's answer changed what is known about the stored password.
    void passwordChanged();

private:
    void onReadFinished(int error, const QString &errorString, const QString &value);
    void giveUpWaiting();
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
    bool readStarted_ = false;
    // The platform answered the read.
    bool readDone_ = false;
    // The answer came, or the wait for it ended.
    bool loaded_ = false;
    bool available_ = false;
    // Set by a local write or removal: a late answer must not undo it.
    bool changedLocally_ = false;
    std::optional<QString> password_;
    int runningJobs_ = 0;
    QTimer *readLimit_ = nullptr;
    QEventLoop *waitLoop_ = nullptr;
};
