/*
 * Two timers drive short exchanges with the server: each tick builds one JSON message and hands it
 * to request(), which opens a socket, sends the message once connected, times the first decisive
 * reply into the given Counts and closes. The address, pseudonym and password of an account follow
 * from its index alone, so seedAccounts(), the sign-ins here and LoadClient agree on them without
 * shared state. Seeding therefore has to come before the sign-ins, on the same database the server
 * reads. stop() only ends new requests; closeAll() drops those still open.
 */
#include "AccountStorm.h"

#include "AccountStore.h"
#include "AccountsConfig.h"
#include "Database.h"
#include "PasswordHasher.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSettings>
#include <QWebSocket>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

// An account count below one is raised to one, because signInOnce() takes a remainder by it.
AccountStorm::AccountStorm(const QUrl& url, int accountCount, int firstAccount, QObject* parent)
    : QObject(parent), url_(url), accountCount_(std::max(1, accountCount)), firstAccount_(firstAccount),
      signInTimer_(this),
      registrationTimer_(this)
{
    connect(&signInTimer_, &QTimer::timeout, this, &AccountStorm::signInOnce);
    connect(&registrationTimer_, &QTimer::timeout, this, &AccountStorm::registerOnce);
    signInTimer_.setTimerType(Qt::PreciseTimer);
    registrationTimer_.setTimerType(Qt::PreciseTimer);
}

QString AccountStorm::emailOf(int index) { return QStringLiteral("tempete%1@charge.test").arg(index); }

QString AccountStorm::pseudoOf(int index) { return QStringLiteral("tempete%1").arg(index); }

QString AccountStorm::password() { return QStringLiteral("motdepasse-charge1"); }

// Accounts whose address is already stored are skipped, so a second run adds only the missing
// ones. `error` must not be null, since a failed creation writes through it, and accounts made
// before that failure are not removed here. `count` runs from index 0, so it has to reach past the
// storm's last index.
bool AccountStorm::seedAccounts(const QString& settingsFile, int count, QString* error)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    const AccountsConfig config = AccountsConfig::fromSettings(settings);
    auto db = Database::open(config.database, error);
    if (!db) return false;
    AccountStore store(*db);
    // One hash for all: each sign-in still verifies it at the server's cost.
    const QString hash = PasswordHasher(config.hashing).hash(password());
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < count; ++i) {
        if (store.byEmail(emailOf(i))) continue;
        if (store.create(pseudoOf(i), emailOf(i), hash, QStringLiteral("avataaars1.svg"), now) <= 0) {
            *error = QStringLiteral("account %1 not created").arg(i);
            return false;
        }
    }
    return true;
}

void AccountStorm::start(double signInsPerSecond, double registrationsPerSecond)
{
    // The rate becomes a whole number of milliseconds, rounded down: 4 per second gives 250, 3 per
    // second gives 333. A rate of zero or less leaves that timer unstarted.
    if (signInsPerSecond > 0) signInTimer_.start(int(1000 / signInsPerSecond));
    if (registrationsPerSecond > 0) registrationTimer_.start(int(1000 / registrationsPerSecond));
}

void AccountStorm::stop()
{
    signInTimer_.stop();
    registrationTimer_.stop();
}

void AccountStorm::closeAll()
{
    // findChildren() returns a separate list, so deleting the children during the loop is sound.
    for (QWebSocket* socket : findChildren<QWebSocket*>(Qt::FindDirectChildrenOnly)) delete socket;
}

void AccountStorm::signInOnce()
{
    // The remainder is taken before the addition: with firstAccount_ 100 and 50 accounts, the
    // indices run from 100 to 149, then start again at 100.
    const int index = firstAccount_ + nextAccount_++ % accountCount_;
    request({{wire::key::type, wire::toServer::loginAccount}, {wire::key::email, emailOf(index)}, {wire::key::password, password()},
             {wire::key::banner, ""}, {wire::key::version, 10}},
            QLatin1String(wire::toClient::loginAccountSuccess), &signIns);
}

void AccountStorm::registerOnce()
{
    const int n = nextRegistration_++;
    // Pseudonyms have at most 12 characters: "r", five random base-36 digits
    // and the request's number in base 36 stay within that for a long run.
    const QString tag = QString::number(QRandomGenerator::global()->bounded(36 * 36 * 36 * 36 * 36), 36)
                        + QString::number(n, 36);
    request({{wire::key::type, wire::toServer::requestVerificationCode}, {wire::key::pseudo, QStringLiteral("r%1").arg(tag)},
             {wire::key::email, QStringLiteral("inscrit%1@charge.test").arg(tag)}, {wire::key::password, password()},
             {wire::key::avatar, "avataaars2.svg"}, {wire::key::version, 10}},
            QLatin1String(wire::toClient::requestVerificationCodeSuccess), &registrations);
}

void AccountStorm::request(const QJsonObject& message, const QString& successType, Counts* counts)
{
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    auto* clock = new QElapsedTimer;
    ++counts->sent;
    ++inFlight_;
    // The clock starts only once the connection is up, so the time to connect is not part of the
    // reply time.
    connect(socket, &QWebSocket::connected, socket, [socket, message, clock] {
        clock->start();
        socket->sendTextMessage(QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    });
    connect(socket, &QWebSocket::textMessageReceived, socket, [this, socket, successType, counts, clock](const QString& text) {
        const QString type = QJsonDocument::fromJson(text.toUtf8()).object().value(wire::key::type).toString();
        if (type == successType)
            ++counts->succeeded;
        else if (type.endsWith(QLatin1String("Failed")) || type == QLatin1String("error"))
            ++counts->refused;
        else
            return;
        counts->replyUs.push_back(clock->nsecsElapsed() / 1000);
        // Reached only on a success or a refusal, so a connection that ends without either stays
        // counted in unanswered().
        --inFlight_;
        socket->close();
    });
    connect(socket, &QWebSocket::disconnected, socket, [socket, clock] {
        delete clock;
        socket->deleteLater();
    });
    socket->open(url_);
}
