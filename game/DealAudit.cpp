/*
 * Builds a JSON record of one game from its raw messages and has it checked once the seed is
 * revealed. A game-found message opens the record and moves the state to "collecting"; later
 * messages add deals, or add cards and plays to the last deal, and the end of the game hands the
 * whole record to dealrecord::verify. The state is the gate: outside "collecting", only a
 * game-found message has an effect. nextContribution has to run before the game is found, or the
 * record cannot say what this client sent.
 */
#include "DealAudit.h"

#include "DealRecord.h"
#include "JsonFields.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

Q_LOGGING_CATEGORY(lcDealAudit, "coinche.dealaudit")

namespace {
const QLatin1String kDeals("deals");

int intIn(const QJsonObject &o, const char *key, int fallback = 0)
{
    return jsonfield::toInt(o.value(QLatin1String(key)), fallback);
}
} // namespace

DealAudit::DealAudit(QObject *parent)
    : QObject(parent)
{
}

QString DealAudit::nextContribution()
{
    // A run that must meet the same deals every time (the view tests, on a
    // server with a fixed seed) names its contribution.
    static const QRegularExpression valid(QStringLiteral("^[0-9a-f]{1,64}$"));
    // An unset, uppercase or overlong value fails the pattern and falls through to a random
    // contribution.
    const QString fixed = qEnvironmentVariable("COINCHE_SHUFFLE_CONTRIBUTION");
    if (valid.match(fixed).hasMatch()) {
        sentContribution_ = fixed;
        return sentContribution_;
    }
    // Eight 32-bit words make 32 bytes, hence 64 hex digits, the longest form the pattern above
    // accepts.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    sentContribution_ = QString::fromLatin1(
        QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    return sentContribution_;
}

void DealAudit::observe(const QString &type, const QJsonObject &message)
{
    if (type == QLatin1String(wire::toClient::gameFound)) {
        const bool reconnection = message.value(QLatin1String(wire::key::reconnection)).toBool();
        const QString commitment = message.value(QLatin1String(wire::key::dealCommitment)).toString();
        // An empty commitment must not count as a match, because a cleared record also reads as an
        // empty string here.
        const bool sameGame = reconnection && !commitment.isEmpty()
            && record_.value(QLatin1String("dealCommitment")).toString() == commitment;
        if (!sameGame) {
            startRecord(message);
            return;
        }
        // Back in a game already followed: a deal missed meanwhile starts
        // from the cards now held.
        const int number = intIn(message, wire::key::dealNumber);
        // An equal number means the deal is already the last one on record; appending it again
        // would duplicate it and leave the plays noted so far in an earlier entry.
        if (number != intIn(lastDeal(), "number"))
            appendDeal(number, intIn(message, wire::key::dealFirstSeat), message.value(QLatin1String(wire::key::myCards)).toArray(),
                       true, message.value(QLatin1String(wire::key::retournee)).toObject());
        return;
    }
    // Both end-of-game messages lead to reveal, and its verdict leaves "collecting", so whichever
    // comes second stops here and the check runs once.
    if (state_ != QLatin1String("collecting"))
        return;
    if (type == QLatin1String(wire::toClient::newManche)) {
        // Without a number in the message the deal follows the last one: after deal 3 comes 4, and
        // with no deal on record 0 + 1 gives 1.
        const int number = message.contains(QLatin1String("dealNumber"))
            ? intIn(message, wire::key::dealNumber) : intIn(lastDeal(), "number") + 1;
        appendDeal(number, intIn(message, wire::key::biddingPlayer), message.value(QLatin1String(wire::key::myCards)).toArray(),
                   false, message.value(QLatin1String(wire::key::retournee)).toObject());
    } else if (type == QLatin1String(wire::toClient::beloteHandComplete)) {
        // QJsonObject and QJsonArray are values, so lastDeal returns a copy; the changes below
        // reach the record only through replaceLastDeal.
        QJsonObject deal = lastDeal();
        deal.insert(QStringLiteral("taker"), intIn(message, wire::key::takerIndex, -1));
        // The new cards go after those dealt first, so "received" lists everything the player was
        // given in this deal.
        QJsonArray received = deal.value(QLatin1String("received")).toArray();
        for (const QJsonValue &card : message.value(QLatin1String(wire::key::newCards)).toArray())
            received.append(card);
        deal.insert(QStringLiteral("received"), received);
        replaceLastDeal(deal);
    } else if (type == QLatin1String(wire::toClient::cardPlayed)) {
        QJsonObject deal = lastDeal();
        QJsonArray plays = deal.value(QLatin1String("plays")).toArray();
        // Plays are kept in order of arrival and for all seats, this player's included.
        plays.append(QJsonObject{{QStringLiteral("seat"), intIn(message, wire::key::playerIndex)},
                                 {QStringLiteral("value"), intIn(message, wire::key::cardValue)},
                                 {QStringLiteral("suit"), intIn(message, wire::key::cardSuit)}});
        deal.insert(QStringLiteral("plays"), plays);
        replaceLastDeal(deal);
    } else if (type == QLatin1String(wire::toClient::gameOver) || type == QLatin1String(wire::toClient::dealsRevealed)) {
        reveal(message);
    }
}

void DealAudit::startRecord(const QJsonObject &gameFound)
{
    // Cleared before the commitment is looked at, so that a game without one does not keep the
    // previous game's deals.
    record_ = {};
    const QString commitment = gameFound.value(QLatin1String(wire::key::dealCommitment)).toString();
    if (commitment.isEmpty()) {
        // A server that does not commit to its deals: nothing to check.
        setVerdict(QStringLiteral("none"), QString(), 0);
        return;
    }
    const bool reconnection = gameFound.value(QLatin1String(wire::key::reconnection)).toBool();
    // Set before appendDeal, which reads it to decide whether to keep the turned card.
    belote_ = gameFound.value(QLatin1String(wire::key::gameMode)).toString() == QLatin1String("belote");
    record_ = {{QStringLiteral("format"), QLatin1String(dealrecord::kFormat)},
               {QStringLiteral("mode"), belote_ ? QStringLiteral("belote") : QStringLiteral("coinche")},
               {QStringLiteral("seat"), intIn(gameFound, wire::key::playerPosition)},
               {QStringLiteral("dealCommitment"), commitment},
               {QStringLiteral("shuffleContributions"), gameFound.value(QLatin1String(wire::key::shuffleContributions))},
               {kDeals, QJsonArray()}};
    // A game resumed after a restart was not asked for with this client's
    // latest contribution.
    if (!reconnection && !sentContribution_.isEmpty())
        record_.insert(QStringLiteral("sentContribution"), sentContribution_);
    // A first deal without a number counts as 1. After a reconnection it is marked partial, since
    // the cards held now may be fewer than those dealt.
    appendDeal(intIn(gameFound, wire::key::dealNumber, 1), intIn(gameFound, wire::key::dealFirstSeat),
               gameFound.value(QLatin1String(wire::key::myCards)).toArray(), reconnection,
               gameFound.value(QLatin1String(wire::key::retournee)).toObject());
    // Comes last, so that the record already has its first deal when listeners are told and later
    // messages are let in.
    setVerdict(QStringLiteral("collecting"), QString(), 0);
}

void DealAudit::appendDeal(int number, int firstSeat, const QJsonArray &cards, bool partial,
                           const QJsonObject &turned)
{
    // A taker of -1 means that nobody has taken yet; beloteHandComplete fills it in later.
    QJsonObject deal{{QStringLiteral("number"), number},
                     {QStringLiteral("firstSeat"), firstSeat},
                     {QStringLiteral("partial"), partial},
                     {QStringLiteral("received"), cards},
                     {QStringLiteral("taker"), -1},
                     {QStringLiteral("plays"), QJsonArray()}};
    if (belote_ && !turned.isEmpty())
        deal.insert(QStringLiteral("turned"), turned);
    QJsonArray deals = record_.value(kDeals).toArray();
    deals.append(deal);
    record_.insert(kDeals, deals);
}

QJsonObject DealAudit::lastDeal() const
{
    const QJsonArray deals = record_.value(kDeals).toArray();
    return deals.isEmpty() ? QJsonObject() : deals.last().toObject();
}

void DealAudit::replaceLastDeal(const QJsonObject &deal)
{
    // Edits a copy of the array and stores it back. With no deal on record there is nothing to
    // replace and the change is dropped.
    QJsonArray deals = record_.value(kDeals).toArray();
    if (deals.isEmpty())
        return;
    deals.replace(deals.size() - 1, deal);
    record_.insert(kDeals, deals);
}

void DealAudit::reveal(const QJsonObject &message)
{
    // Stored before the tests, so that a record saved after a mismatch still shows what the server
    // sent, even an empty seed.
    const QString seed = message.value(QLatin1String(wire::key::dealSeed)).toString();
    record_.insert(QStringLiteral("dealSeed"), seed);
    if (seed.isEmpty()) {
        setVerdict(QStringLiteral("mismatch"),
                   QStringLiteral("Attention : le serveur n'a pas révélé la graine des donnes."), 0);
        return;
    }
    // The contributions and commitment stay those announced at the start:
    // a different restatement would itself be a mismatch, caught below.
    if (message.value(QLatin1String(wire::key::dealCommitment)).toString()
        != record_.value(QLatin1String("dealCommitment")).toString()) {
        setVerdict(QStringLiteral("mismatch"),
                   QStringLiteral("Attention : l'engagement révélé diffère de celui annoncé en début de partie."), 0);
        return;
    }
    QElapsedTimer clock;
    clock.start();
    const dealrecord::Verdict verdict = dealrecord::verify(record_);
    // Nanoseconds to whole microseconds: 2,500,900 becomes 2500. Set before setVerdict, whose
    // signal also announces this property.
    checkMicroseconds_ = int(clock.nsecsElapsed() / 1000);
    qCInfo(lcDealAudit).nospace() << "Contrôle des donnes : " << verdict.deals << " donne(s) en "
                                  << checkMicroseconds_ << " µs";
    // Any outcome but Verified, an unreadable record included, is published as "mismatch"; the
    // text tells them apart.
    setVerdict(verdict.outcome == dealrecord::Verdict::Verified ? QStringLiteral("verified")
                                                                : QStringLiteral("mismatch"),
               verdict.text, verdict.deals);
}

void DealAudit::setVerdict(const QString &state, const QString &text, int deals)
{
    // All three fields are set before the signal, so a handler never sees a new state with the old
    // text or count.
    state_ = state;
    verdictText_ = text;
    dealsChecked_ = deals;
    emit verdictChanged();
}

bool DealAudit::saveRecord(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A failed write returns -1, which also counts as false.
    return file.write(QJsonDocument(record_).toJson()) > 0;
}
