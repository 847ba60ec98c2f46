// The stored sign-in password in the platform's credential store.

#include "CredentialStore.h"
#include "NetworkLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace {
// One entry for the application, independent of the e-mail address.
const QString passwordKey = QStringLiteral("password");
// Where older clients kept the password in clear.
const QString legacySettingsKey = QStringLiteral("auth/password");
} // namespace

CredentialStore::CredentialStore(const QString &service, QObject *parent, int waitMs)
    : QObject(parent)
    , service_(service)
    , waitMs_(waitMs)
{
    // Until the store answers, a clear-text password left by an older client
    // is what is known; it is moved once the store has answered.
    QSettings settings;
    // Without this check a missing key would put an empty string in password_, and hasPassword()
    // would answer true with nothing stored.
    if (settings.contains(legacySettingsKey))
        password_ = settings.value(legacySettingsKey).toString();
}

void CredentialStore::load()
{
    if (readStarted_)
        return;
    // Set before the job starts, so a second call while the read is still in flight adds neither a
    // second job nor a second timer.
    readStarted_ = true;

    // A store that never answers (a bus that swallows the call) must not hold
    // the automatic sign-in forever: after the limit it counts as answered
    // with nothing, and a later answer still fills in.
    readLimit_ = new QTimer(this);
    readLimit_->setSingleShot(true);
    connect(readLimit_, &QTimer::timeout, this, &CredentialStore::giveUpWaiting);
    readLimit_->start(waitMs_);

    auto *job = new QKeychain::ReadPasswordJob(service_);
    job->setAutoDelete(true);
    // Refuses QtKeychain's plain-text fallback: without a protected store the job ends in an error
    // instead.
    job->setInsecureFallback(false);
    job->setKey(passwordKey);
    // Counted before start() so that finishPendingWork() also waits for this read; the matching
    // jobFinished() is the last step of the callback.
    jobStarted();
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        const auto *read = static_cast<QKeychain::ReadPasswordJob *>(finished);
        // Runs before jobFinished() because it may start the migration's write: the count then
        // goes 1, 2, 1 and never touches 0 in between, which would let a waiter leave before the
        // write is done.
        onReadFinished(read->error(), read->errorString(), read->textData());
        jobFinished();
    });
    job->start();
}

void CredentialStore::giveUpWaiting()
{
    if (loaded_)
        return;
    qCWarning(credentialsLog) << "Le coffre d'identifiants ne repond pas : connexion automatique sans lui";
    // readDone_ stays false here, so isUnavailable() is still false and setPassword() keeps trying
    // the platform store after the wait was given up.
    loaded_ = true;
    emit loaded();
}

CredentialStore::~CredentialStore()
{
    // Job callbacks use this object's members, so the wait comes first, while they still exist.
    // Past the limit, destroying the QObject cuts the remaining connections.
    finishPendingWork();
}

void CredentialStore::finishPendingWork()
{
    waitUntil([this] { return runningJobs_ == 0; });
}

QString CredentialStore::defaultServiceName()
{
    return QCoreApplication::organizationName() + QLatin1Char('/')
           + QCoreApplication::applicationName();
}

void CredentialStore::setPassword(const QString &password)
{
    // From here on the read's answer may still set available_, but it no longer replaces password_
    // or starts the migration.
    changedLocally_ = true;
    password_ = password;
    // Before the read has answered, the store is not yet known to be missing, so the write is
    // attempted then too.
    if (!isUnavailable())
        writeToPlatform(password);
}

void CredentialStore::removePassword()
{
    changedLocally_ = true;
    password_.reset();
    // A clear-text copy left here would be picked up again by the constructor at the next start,
    // bringing the removed password back.
    QSettings().remove(legacySettingsKey);
    if (!isUnavailable())
        deleteFromPlatform();
}

void CredentialStore::onReadFinished(int error, const QString &errorString, const QString &value)
{
    readDone_ = true;
    if (readLimit_)
        readLimit_->stop();
    // Presence and text are kept apart because an empty stored password differs from none: going
    // from no value to "" leaves the text equal, yet counts as a change.
    const bool hadPassword = password_.has_value();
    const QString before = password_.value_or(QString());

    // EntryNotFound comes from a working store that holds nothing, so it counts as available. Any
    // other error leaves password_ as it was.
    if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) {
        available_ = true;
        if (!changedLocally_) {
            if (error == QKeychain::NoError)
                password_ = value;
            else
                password_.reset();
        }
    } else {
        available_ = false;
        warnUnavailableOnce(errorString);
    }
    // Comes after the store's answer has been applied, so that available_ is settled and a
    // clear-text password can take precedence over the stored one.
    if (!changedLocally_)
        migrateLegacyPassword();

    const bool changed =
        hadPassword != password_.has_value() || before != password_.value_or(QString());
    // Already true when the wait was given up: a late answer then emits passwordChanged() at most,
    // and loaded() stays a single event.
    if (!loaded_) {
        loaded_ = true;
        emit loaded();
    }
    if (changed)
        emit passwordChanged();
}

void CredentialStore::migrateLegacyPassword()
{
    QSettings settings;
    if (!settings.contains(legacySettingsKey))
        return;
    const QString legacy = settings.value(legacySettingsKey).toString();
    // The settings copy wins: if the store answered "a" and the settings hold "b", password_
    // becomes "b" and the write below replaces "a".
    password_ = legacy;
    if (available_) {
        // The clear-text copy goes only once the store holds the password.
        writeToPlatform(legacy);
    } else {
        // Nowhere safe to keep it: it serves this session only.
        settings.remove(legacySettingsKey);
        qCWarning(credentialsLog) << "Mot de passe en clair retire des reglages : aucun coffre d'identifiants"
                      " pour le conserver";
    }
}

void CredentialStore::writeToPlatform(const QString &password)
{
    auto *job = new QKeychain::WritePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(passwordKey);
    job->setTextData(password);
    jobStarted();
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        // On failure the settings are left alone, so a clear-text password being migrated survives
        // there and the next session tries again. The copy in memory stays usable either way.
        if (finished->error() != QKeychain::NoError) {
            qCWarning(credentialsLog).noquote() << "Impossible d'enregistrer le mot de passe dans le coffre"
                                    " d'identifiants:" << finished->errorString();
        } else {
            // The store now holds the password: no clear-text copy may remain.
            QSettings().remove(legacySettingsKey);
        }
        jobFinished();
    });
    job->start();
}

void CredentialStore::deleteFromPlatform()
{
    auto *job = new QKeychain::DeletePasswordJob(service_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(passwordKey);
    jobStarted();
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job *finished) {
        // A missing entry is already the wanted result, so it is not logged as a failure.
        if (finished->error() != QKeychain::NoError && finished->error() != QKeychain::EntryNotFound)
            qCWarning(credentialsLog).noquote() << "Impossible d'effacer le mot de passe du coffre d'identifiants:"
                                 << finished->errorString();
        jobFinished();
    });
    job->start();
}

void CredentialStore::jobStarted()
{
    ++runningJobs_;
}

void CredentialStore::jobFinished()
{
    // Lowered before the waiter is woken, since waitUntil() tests the count again as soon as its
    // loop quits.
    --runningJobs_;
    wakeWaiter();
}

void CredentialStore::wakeWaiter()
{
    if (waitLoop_)
        waitLoop_->quit();
}

// The limit covers the whole wait, not each job: with 5000 ms, a job that ends after 2000 ms wakes
// the loop, and if another is still running the next round gets the remaining 3000 ms.
void CredentialStore::waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done()) {
        const qint64 remaining = waitMs_ - elapsed.elapsed();
        if (remaining <= 0)
            return;
        QEventLoop loop;
        // The loop is the timer's context object, so a timeout left over from a round that ended
        // early dies with that loop.
        QTimer::singleShot(int(remaining), &loop, &QEventLoop::quit);
        waitLoop_ = &loop;
        // User input is held back meanwhile, so no click or key press is handled in the middle of
        // the wait.
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        // The loop is local to this round; a job finishing later must not reach it through a stale
        // pointer.
        waitLoop_ = nullptr;
    }
}

void CredentialStore::warnUnavailableOnce(const QString &reason)
{
    // Shared by the whole process, so a second store does not repeat the message.
    static bool warned = false;
    if (warned)
        return;
    warned = true;
    qCInfo(credentialsLog).noquote() << "Aucun coffre d'identifiants disponible, la connexion automatique"
                            " ne sera pas proposee:" << reason;
}
