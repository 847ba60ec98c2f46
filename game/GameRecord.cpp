/*
 * Turns a JSON object into a Game, or into a one-sentence French refusal. parse() checks the
 * record's own fields, then hands each manche to a MancheReader, which fills a Manche and stops at
 * the first reason not to go on. The order inside a manche is fixed: the taker sets the size of
 * the hands, the tricks are played out of those hands and look at the contract, and the coach's
 * entries are matched against the tricks. Absent and malformed whole numbers share one sentinel,
 * so range checks double as presence checks. A refusal carries only text, no half-filled game.
 */
#include "GameRecord.h"
#include "JsonFields.h"

#include <QJsonArray>

#include <climits>

namespace gamerecord {

namespace {

// Lies below every range tested here, so checks such as seat >= 0 or number < 1 also reject an
// absent member. Fields without a range, such as a bid's suit or a score, have to be compared with
// it explicitly.
constexpr int kMissing = INT_MIN;

// Whole numbers only: 7.5 or "7" are as wrong as a missing member.
int intOf(const QJsonValue &value)
{
    return jsonfield::toInt(value, kMissing);
}

int intIn(const QJsonObject &o, const char *key)
{
    return intOf(o.value(QLatin1String(key)));
}

bool isSeat(int seat)
{
    return seat >= 0 && seat < 4;
}

// A value that is not an object becomes an empty one, so both codes come out as kMissing and fail
// the range test. Other members are ignored, which lets readTricks pass a whole play, seat
// included.
std::optional<Card> cardOf(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    const Card card{intIn(o, "value"), intIn(o, "suit")};
    if (card.value < 7 || card.value > 14 || card.suit < 3 || card.suit > 6)
        return std::nullopt;
    return card;
}

// Packs the card into 0-31, eight slots to a suit: value 9 of suit 4 gives 1 * 8 + 2 = 10. The
// card must have passed cardOf, or the index falls outside seen_.
int indexOf(const Card &card)
{
    return (card.suit - 3) * 8 + (card.value - 7);
}

// Reads one manche; an empty string when it hangs together, else why not.
class MancheReader
{
public:
    // One reader serves one read(): seen_ and the lists in out only grow, so a second pass would
    // find every card dealt twice.
    MancheReader(const QJsonObject &json, bool belote, Manche &out)
        : json_(json), belote_(belote), out_(out)
    {
    }

    QString read()
    {
        // Only an explicit false marks a manche as cut short; an absent member or one that is not
        // a boolean counts as finished.
        const QJsonValue finished = json_.value(QLatin1String("finished"));
        out_.finished = finished.isUndefined() || finished.toBool(true);
        out_.number = intIn(json_, "number");
        out_.dealNumber = intIn(json_, "dealNumber");
        out_.dealer = intIn(json_, "dealer");
        out_.firstSeat = intIn(json_, "firstSeat");
        if (out_.number < 1 || out_.dealNumber < 1 || !isSeat(out_.dealer) || !isSeat(out_.firstSeat))
            return QStringLiteral("numéro, donneur ou premier joueur manquant");
        if (belote_) {
            const auto turned = cardOf(json_.value(QLatin1String("turned")));
            if (!turned)
                return QStringLiteral("carte retournée manquante");
            out_.turned = turned;
            // Absent and -1 both mean that nobody took. A malformed taker becomes kMissing, which
            // is neither -1 nor a seat, and is refused. This has to be settled before readHands,
            // which sizes the hands from it.
            const QJsonValue taker = json_.value(QLatin1String("taker"));
            out_.taker = taker.isUndefined() ? -1 : intOf(taker);
            if (out_.taker != -1 && !isSeat(out_.taker))
                return QStringLiteral("preneur illisible");
        }
        if (QString why = readHands(); !why.isEmpty())
            return why;
        if (QString why = readAuction(); !why.isEmpty())
            return why;
        if (QString why = readTricks(); !why.isEmpty())
            return why;
        const QJsonValue belote = json_.value(QLatin1String("belote"));
        out_.belote = belote.isUndefined() ? -1 : intOf(belote);
        if (out_.belote != -1 && !isSeat(out_.belote))
            return QStringLiteral("belote-rebelote illisible");
        const QJsonValue scoreValue = json_.value(QLatin1String("score"));
        const QJsonArray score = scoreValue.toArray();
        // Anything but an array of two leaves both sides at kMissing. The exemption below covers
        // an absent score only: one that is present but malformed is still refused, even in a
        // manche without a contract.
        out_.score = {score.size() == 2 ? intOf(score.at(0)) : kMissing,
                      score.size() == 2 ? intOf(score.at(1)) : kMissing};
        // A deal passed out, or cut short by a forfeit, scores nothing.
        if ((!out_.finished || !out_.contract) && scoreValue.isUndefined())
            out_.score = {0, 0};
        if (out_.score[0] == kMissing || out_.score[1] == kMissing)
            return QStringLiteral("score de la manche manquant");
        return readCoach();
    }

private:
    // With eight cards a hand, four hands without a repeat cover the 32 cards exactly; with five,
    // twelve cards stay undealt.
    QString readHands()
    {
        const QJsonArray hands = json_.value(QLatin1String("hands")).toArray();
        if (hands.size() != 4)
            return QStringLiteral("les quatre mains manquent");
        // Before the belote completion a hand holds five cards.
        const int size = belote_ && out_.taker < 0 ? 5 : 8;
        for (int seat = 0; seat < 4; ++seat) {
            const QJsonArray hand = hands.at(seat).toArray();
            if (hand.size() != size)
                return QStringLiteral("la main de la place %1 n'a pas %2 cartes").arg(seat).arg(size);
            for (const QJsonValue &value : hand) {
                const auto card = cardOf(value);
                if (!card)
                    return QStringLiteral("carte illisible dans la main de la place %1").arg(seat);
                // The flags span all four hands, so a card held by two seats is caught as well as
                // a pair within one hand.
                if (seen_[indexOf(*card)])
                    return QStringLiteral("une carte est distribuée deux fois");
                seen_[indexOf(*card)] = true;
                out_.hands[seat].append(*card);
            }
        }
        return {};
    }

    QString readAuction()
    {
        for (const QJsonValue &value : json_.value(QLatin1String("bids")).toArray()) {
            const QJsonObject o = value.toObject();
            const Bid bid{intIn(o, "seat"), intIn(o, "bidValue"), intIn(o, "suit")};
            if (!isSeat(bid.seat) || bid.bidValue == kMissing || bid.suit == kMissing)
                return QStringLiteral("enchère illisible");
            out_.bids.append(bid);
        }
        const QJsonValue contract = json_.value(QLatin1String("contract"));
        // Absent and null both leave the optional empty, which readTricks and the score rule in
        // read() test later.
        if (contract.isUndefined() || contract.isNull())
            return {};
        const QJsonObject o = contract.toObject();
        const Bid bid{intIn(o, "seat"), intIn(o, "bidValue"), intIn(o, "suit")};
        const QJsonValue coinche = o.value(QLatin1String("coinche"));
        // GameReview::contract() uses this value as an index into three strings, so the 0-2 check
        // below must hold. A malformed value becomes kMissing and fails it as a negative number.
        out_.coinche = coinche.isUndefined() ? 0 : intOf(coinche);
        if (!isSeat(bid.seat) || bid.bidValue == kMissing || bid.suit == kMissing
            || out_.coinche < 0 || out_.coinche > 2)
            return QStringLiteral("contrat illisible");
        out_.contract = bid;
        return {};
    }

    // Plays the tricks out of a copy of the hands, so that out_.hands still holds the deal when
    // this is done.
    QString readTricks()
    {
        const QJsonArray tricks = json_.value(QLatin1String("tricks")).toArray();
        // A finished manche without a contract was passed out and can hold no tricks; an
        // unfinished one is let through.
        if (!out_.contract && out_.finished && !tricks.isEmpty())
            return QStringLiteral("des plis sans contrat");
        // Every hand has the same length by now, so seat 0's gives the limit for all.
        if (tricks.size() > out_.hands[0].size())
            return QStringLiteral("plus de plis que de cartes");
        std::array<QList<Card>, 4> left = out_.hands;
        for (int t = 0; t < tricks.size(); ++t) {
            const QJsonObject o = tricks.at(t).toObject();
            Trick trick;
            trick.leader = intIn(o, "leader");
            trick.winner = intIn(o, "winner");
            trick.points = intIn(o, "points");
            const QJsonArray cards = o.value(QLatin1String("cards")).toArray();
            // Only the last trick of an unfinished manche may stop short.
            const bool short_ = !out_.finished && t == tricks.size() - 1 && cards.size() >= 1 && cards.size() < 4;
            // A winner of -1 is accepted in a short trick only. The test for negative points would
            // catch kMissing as well.
            if (!isSeat(trick.leader) || !(isSeat(trick.winner) || (short_ && trick.winner == -1))
                || trick.points == kMissing || trick.points < 0)
                return QStringLiteral("pli %1 illisible").arg(t + 1);
            // tricks.last() is the trick just accepted, and t > 0 keeps it off an empty list. A
            // short trick is by definition the last, so a winner of -1 never has to match a
            // leader.
            if (t > 0 && trick.leader != out_.tricks.last().winner)
                return QStringLiteral("le pli %1 n'est pas entamé par le gagnant du précédent").arg(t + 1);
            // Full tricks everywhere but at the end let GameReview find a play by dividing by
            // four.
            if (cards.size() != 4 && !short_)
                return QStringLiteral("le pli %1 n'a pas quatre cartes").arg(t + 1);
            for (int i = 0; i < cards.size(); ++i) {
                const QJsonObject c = cards.at(i).toObject();
                const int seat = intIn(c, "seat");
                const auto card = cardOf(c);
                // Seats follow the leader modulo four: a leader of 2 gives 2, 3, 0, 1. The match
                // also proves the seat to be 0-3 before it indexes left.
                if (!card || seat != (trick.leader + i) % 4)
                    return QStringLiteral("pli %1 : carte illisible ou jouée hors de son tour").arg(t + 1);
                // removeOne() is false when nothing was removed, which covers both a card the seat
                // was never dealt and one it has already played.
                if (!left[seat].removeOne(*card))
                    return QStringLiteral("pli %1 : la place %2 joue une carte qu'elle n'a pas").arg(t + 1).arg(seat);
                trick.cards.append({seat, *card});
            }
            out_.tricks.append(trick);
        }
        return {};
    }

    QString readCoach()
    {
        for (const QJsonValue &value : json_.value(QLatin1String("coach")).toArray()) {
            const QJsonObject o = value.toObject();
            CoachEntry entry;
            entry.seat = intIn(o, "seat");
            entry.trick = intIn(o, "trick");
            entry.index = intIn(o, "index");
            const auto played = cardOf(o.value(QLatin1String("played")));
            const auto best = cardOf(o.value(QLatin1String("best")));
            // The order of the tests matters: the trick is known to exist before its cards are
            // counted, and the index is known to be good before at() uses it below. A missing
            // number fails as negative.
            if (entry.trick < 0 || entry.trick >= out_.tricks.size() || entry.index < 0
                || entry.index >= out_.tricks.at(entry.trick).cards.size() || !played || !best)
                return QStringLiteral("analyse illisible");
            const Play &play = out_.tricks.at(entry.trick).cards.at(entry.index);
            // The entry's seat gets no range check of its own; being equal to the seat of an
            // accepted play is enough.
            if (play.seat != entry.seat || !(play.card == *played))
                return QStringLiteral("l'analyse ne suit pas les cartes jouées (pli %1)").arg(entry.trick + 1);
            entry.played = *played;
            entry.best = *best;
            // Unlike the whole numbers, an absent or non-numeric value here reads as 0 and does
            // not refuse the record.
            entry.playedValue = o.value(QLatin1String("playedValue")).toDouble();
            entry.bestValue = o.value(QLatin1String("bestValue")).toDouble();
            entry.loss = o.value(QLatin1String("loss")).toDouble();
            const QJsonObject estimate = o.value(QLatin1String("estimate")).toObject();
            // A readable best card is what makes an estimate present; without one its other
            // members are ignored. Inside the estimate "played" is a number, while in the entry
            // itself it is a card.
            if (const auto estimateBest = cardOf(estimate.value(QLatin1String("best")))) {
                entry.hasEstimate = true;
                entry.estimateBest = *estimateBest;
                entry.estimatePlayed = estimate.value(QLatin1String("played")).toDouble();
                entry.estimateBestValue = estimate.value(QLatin1String("bestValue")).toDouble();
                entry.estimateLoss = estimate.value(QLatin1String("loss")).toDouble();
            }
            entry.note = o.value(QLatin1String("note")).toString();
            out_.coach.append(entry);
        }
        return {};
    }

    const QJsonObject &json_;
    const bool belote_;
    Manche &out_;
    std::array<bool, 32> seen_{};
};

// Adds the opening and the full stop, so reasons are passed in lower case without one: "aucune
// manche" becomes "Partie illisible : aucune manche."
Parsed refused(const QString &why)
{
    return {std::nullopt, QStringLiteral("Partie illisible : %1.").arg(why)};
}

} // namespace

Parsed parse(const QJsonObject &record)
{
    if (record.value(QLatin1String("format")).toString() != QLatin1String(kFormat))
        return refused(QStringLiteral("ce n'est pas une partie enregistrée (format inconnu)"));
    Game game;
    game.id = record.value(QLatin1String("id")).toString();
    const QString mode = record.value(QLatin1String("mode")).toString();
    if (mode != QLatin1String("coinche") && mode != QLatin1String("belote"))
        return refused(QStringLiteral("mode de jeu inconnu"));
    game.belote = mode == QLatin1String("belote");
    game.finishedAt = record.value(QLatin1String("finishedAt")).toString();
    game.completed = record.value(QLatin1String("completed")).toBool();
    game.analysed = record.value(QLatin1String("analysed")).toBool();

    const QJsonArray players = record.value(QLatin1String("players")).toArray();
    if (players.size() != 4)
        return refused(QStringLiteral("les quatre joueurs manquent"));
    // Players may come in any order, as each carries its seat. Four entries with valid seats and
    // no repeat leave no seat unnamed.
    std::array<bool, 4> named{};
    for (const QJsonValue &value : players) {
        const QJsonObject o = value.toObject();
        const int seat = intIn(o, "seat");
        if (!isSeat(seat) || named[seat] || !o.value(QLatin1String("name")).isString())
            return refused(QStringLiteral("liste des joueurs illisible"));
        named[seat] = true;
        game.names[seat] = o.value(QLatin1String("name")).toString();
        game.bots[seat] = o.value(QLatin1String("bot")).toBool();
    }
    game.dealCommitment = record.value(QLatin1String("dealCommitment")).toString();
    game.dealSeed = record.value(QLatin1String("dealSeed")).toString();
    // Unlike the players, these go by position: entry s is stored for seat s.
    const QJsonArray contributions = record.value(QLatin1String("shuffleContributions")).toArray();
    if (contributions.size() != 4)
        return refused(QStringLiteral("contributions au tirage manquantes"));
    for (int s = 0; s < 4; ++s)
        game.contributions[s] = contributions.at(s).toString();
    const QJsonArray finals = record.value(QLatin1String("finalScores")).toArray();
    game.finalScores = {finals.size() == 2 ? intOf(finals.at(0)) : kMissing,
                        finals.size() == 2 ? intOf(finals.at(1)) : kMissing};
    if (game.finalScores[0] == kMissing || game.finalScores[1] == kMissing)
        return refused(QStringLiteral("scores finaux manquants"));

    const QJsonArray manches = record.value(QLatin1String("manches")).toArray();
    // GameReview starts at manche 0 without checking that it exists, so an empty list must not get
    // through.
    if (manches.isEmpty())
        return refused(QStringLiteral("aucune manche"));
    for (int m = 0; m < manches.size(); ++m) {
        Manche manche;
        // The reader keeps a reference to the temporary from toObject(), which lives only until
        // the end of this statement. Building the reader on one line and calling read() on the
        // next would leave it dangling.
        const QString why = MancheReader(manches.at(m).toObject(), game.belote, manche).read();
        if (!why.isEmpty())
            return refused(QStringLiteral("manche %1, %2").arg(m + 1).arg(why));
        game.manches.append(std::move(manche));
    }
    return {std::move(game), QString()};
}

} // namespace gamerecord
