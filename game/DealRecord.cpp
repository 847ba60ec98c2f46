/*
 * Checks a game's JSON record against the draw the server committed to and words the outcome in
 * French for the player. verify is the way in for raw JSON: it passes a record in the gamerecord
 * format to verifyGame, and turns the client's own format into fair::DealSeen entries for
 * fair::verifyDeals. Both paths first test the seed against the commitment, then derive one key
 * from the seed and every seat's contribution. They stop at the first failure, so a verdict names
 * a single problem.
 */
#include "DealRecord.h"

#include <coinche/fair_deal.h>

#include <QJsonArray>

using namespace coinche;

namespace dealrecord {

namespace {

// A missing or non-numeric member is passed on as -1, not as 0; callers must test the result
// before using it.
std::optional<Card> cardIn(const QJsonObject &object)
{
    return cardFromWire(object.value(QLatin1String("value")).toInt(-1),
                        object.value(QLatin1String("suit")).toInt(-1));
}

// Whose card it was, as the recording player sees the table.
QString seatLabel(int seat, int viewer)
{
    if (seat == viewer)
        return QStringLiteral("vous");
    // Partners sit two places apart, and the mask wraps around the table: for viewer 3, (3 + 2) &
    // 3 gives seat 1.
    if (seat == ((viewer + 2) & 3))
        return QStringLiteral("votre partenaire (place %1)").arg(seat);
    return QStringLiteral("l'adversaire de la place %1").arg(seat);
}

Verdict unreadable(const QString &why)
{
    return {Verdict::Unreadable, 0, QStringLiteral("Enregistrement illisible : %1.").arg(why)};
}

Verdict mismatch(int deals, const QString &text)
{
    return {Verdict::Mismatch, deals, QStringLiteral("Attention : %1").arg(text)};
}

} // namespace

QString cardWithArticle(int value, int suit)
{
    static const char *const suits[] = {"cœur", "trèfle", "carreau", "pique"};
    // Has to come before the array access below, which relies on a valid suit. A pair that is no
    // card gives an empty string.
    if (!cardFromWire(value, suit))
        return {};
    // The names start at Coeur, so subtracting its code turns the wire suit into an index, with
    // Coeur itself at 0.
    const QString suitName = QString::fromUtf8(suits[suit - wire::suit::Coeur]);
    switch (value) {
    case wire::rank::Jack: return QStringLiteral("le valet de %1").arg(suitName);
    case wire::rank::Queen: return QStringLiteral("la dame de %1").arg(suitName);
    case wire::rank::King: return QStringLiteral("le roi de %1").arg(suitName);
    case wire::rank::Ace: return QStringLiteral("l'as de %1").arg(suitName);
    default: return QStringLiteral("le %1 de %2").arg(value).arg(suitName);
    }
}

Verdict verify(const QJsonObject &record)
{
    if (record.value(QLatin1String("format")).toString() == QLatin1String(gamerecord::kFormat)) {
        // A record that does not parse yields no game, and the parser's own error becomes the
        // verdict's text.
        const gamerecord::Parsed parsed = gamerecord::parse(record);
        if (!parsed.game)
            return {Verdict::Unreadable, 0, parsed.error};
        return verifyGame(*parsed.game);
    }
    if (record.value(QLatin1String("format")).toString() != QLatin1String(kFormat))
        return unreadable(QStringLiteral("format inconnu"));
    const auto seed = fair::fromHex(record.value(QLatin1String("dealSeed")).toString().toStdString());
    const auto committed = fair::fromHex(record.value(QLatin1String("dealCommitment")).toString().toStdString());
    if (!seed || !committed)
        return unreadable(QStringLiteral("graine ou engagement manquant"));
    const QJsonArray contributionList = record.value(QLatin1String("shuffleContributions")).toArray();
    // The loop below reads one contribution for each seat, so any other number is refused here.
    if (contributionList.size() != kSeatCount)
        return unreadable(QStringLiteral("contributions manquantes"));
    // A missing seat reads as -1 and fails the range test, which also protects the use of viewer
    // as an index into the contributions.
    const int viewer = record.value(QLatin1String("seat")).toInt(-1);
    if (viewer < 0 || viewer >= kSeatCount)
        return unreadable(QStringLiteral("place du joueur manquante"));
    const bool belote = record.value(QLatin1String("mode")).toString() == QLatin1String("belote");

    // Ties the revealed seed to the promise made at the start. Without this test, a seed picked
    // afterwards could be passed off as the announced one.
    if (fair::commitment(*seed) != *committed)
        return mismatch(0, QStringLiteral("la graine révélée ne correspond pas à l'engagement annoncé en début de partie."));
    fair::Contributions contributions;
    for (int s = 0; s < kSeatCount; ++s)
        contributions[s] = contributionList.at(s).toString().toStdString();
    // DealAudit leaves this member out for a game it joins by reconnection, and the comparison is
    // then skipped.
    const QJsonValue sent = record.value(QLatin1String("sentContribution"));
    if (sent.isString() && sent.toString().toStdString() != contributions[viewer])
        return mismatch(0, QStringLiteral("votre contribution au tirage n'a pas été retenue par le serveur."));

    std::vector<fair::DealSeen> deals;
    for (const QJsonValue &value : record.value(QLatin1String("deals")).toArray()) {
        const QJsonObject deal = value.toObject();
        fair::DealSeen seen;
        // A missing number reads as 0 and is refused; negative ones are too, as the cast to
        // unsigned below would turn them into huge deal numbers.
        const int number = deal.value(QLatin1String("number")).toInt(0);
        if (number <= 0)
            return unreadable(QStringLiteral("numéro de donne manquant"));
        seen.number = uint32_t(number);
        // The mask keeps the seat within 0 to 3: 5 becomes 1, and -1 becomes 3.
        seen.firstSeat = deal.value(QLatin1String("firstSeat")).toInt(0) & 3;
        seen.viewerSeat = viewer;
        seen.partial = deal.value(QLatin1String("partial")).toBool(false);
        // -1 stands for no taker, and a seat above 3 is treated the same way.
        seen.taker = deal.value(QLatin1String("taker")).toInt(-1);
        if (seen.taker > 3)
            seen.taker = -1;
        if (deal.contains(QLatin1String("turned")))
            seen.turned = cardIn(deal.value(QLatin1String("turned")).toObject());
        for (const QJsonValue &card : deal.value(QLatin1String("received")).toArray()) {
            // One unreadable card rejects the whole record, rather than leaving a hand with a card
            // silently missing.
            const auto c = cardIn(card.toObject());
            if (!c)
                return unreadable(QStringLiteral("carte illisible dans la donne %1").arg(number));
            seen.received.push_back(*c);
        }
        for (const QJsonValue &playValue : deal.value(QLatin1String("plays")).toArray()) {
            const QJsonObject play = playValue.toObject();
            const auto c = cardIn(play);
            // The seat is range-checked as well as the card, since it later names the player in a
            // mismatch text.
            const int seat = play.value(QLatin1String("seat")).toInt(-1);
            if (!c || seat < 0 || seat >= kSeatCount)
                return unreadable(QStringLiteral("carte jouée illisible dans la donne %1").arg(number));
            seen.plays.push_back({seat, *c});
        }
        deals.push_back(std::move(seen));
    }
    // With no deals there would be nothing to compare, so such a record cannot count as verified.
    if (deals.empty())
        return unreadable(QStringLiteral("aucune donne"));

    // One key serves the whole game; each entry carries its deal number to tell the draws apart.
    // An empty result means that no mismatch was found.
    const auto failure = fair::verifyDeals(fair::dealKey(*seed, contributions), belote, deals);
    const int count = int(deals.size());
    if (!failure) {
        const QString text = count == 1
            ? QStringLiteral("Donne vérifiée : elle suit le tirage annoncé en début de partie.")
            : QStringLiteral("Donnes vérifiées : les %1 donnes de la partie suivent le tirage annoncé en début de partie.").arg(count);
        return {Verdict::Verified, count, text};
    }
    // The failure holds a library card, while cardWithArticle takes wire codes, hence the
    // conversion back.
    const QString card = cardWithArticle(wireRankOf(failure->card), wireSuitOf(failure->card));
    switch (failure->kind) {
    case fair::Mismatch::TurnedCard:
        return mismatch(count, QStringLiteral("donne %1, la carte retournée (%2) ne correspond pas au tirage annoncé.")
                                   .arg(failure->deal).arg(card));
    case fair::Mismatch::PlayedCard:
        return mismatch(count, QStringLiteral("donne %1, %2 joué par %3 ne venait pas de sa main selon le tirage annoncé.")
                                   .arg(failure->deal).arg(card, seatLabel(failure->seat, viewer)));
    case fair::Mismatch::OwnHand:
        // Leaves the switch for the return below, which words the case of the player's own hand.
        break;
    }
    return mismatch(count, QStringLiteral("donne %1, votre main ne correspond pas au tirage annoncé (%2).")
                               .arg(failure->deal).arg(card));
}

// Works from the recorded hands of all seats, where verify has one player's view, so it derives
// the hands itself and looks up each recorded card.
Verdict verifyGame(const gamerecord::Game &game)
{
    const auto seed = fair::fromHex(game.dealSeed.toStdString());
    const auto committed = fair::fromHex(game.dealCommitment.toStdString());
    if (!seed || !committed)
        return unreadable(QStringLiteral("graine ou engagement manquant"));
    if (fair::commitment(*seed) != *committed)
        return mismatch(0, QStringLiteral("la graine révélée ne correspond pas à l'engagement annoncé en début de partie."));
    fair::Contributions contributions;
    for (int s = 0; s < kSeatCount; ++s)
        contributions[s] = game.contributions[s].toStdString();
    const fair::Bytes32 key = fair::dealKey(*seed, contributions);
    int checked = 0;
    for (const gamerecord::Manche &manche : game.manches) {
        // The deck depends on the key and this deal's number alone, so no manche relies on the one
        // before it.
        const Deck deck = fair::derivedDeck(key, uint32_t(manche.dealNumber));
        // Declared inside the loop so that each manche starts from empty sets.
        CardSet hands[kSeatCount] = {};
        fair::derivedHands(deck, game.belote, manche.firstSeat, manche.taker, hands);
        // Counted before the tests, so a mismatch in the third manche reports 3, the failing one
        // included.
        ++checked;
        if (game.belote && manche.turned) {
            // Belote first deals five cards to each of four players, indices 0 to 19, which makes
            // the card at index 20 the turned one.
            const auto turned = cardFromWire(manche.turned->value, manche.turned->suit);
            if (!turned || *turned != deck.cards[20])
                return mismatch(checked, QStringLiteral("donne %1, la carte retournée (%2) ne correspond pas au tirage annoncé.")
                                             .arg(manche.dealNumber)
                                             .arg(cardWithArticle(manche.turned->value, manche.turned->suit)));
        }
        for (int seat = 0; seat < kSeatCount; ++seat) {
            for (const gamerecord::Card &card : manche.hands[seat]) {
                // A card that cannot be read fails just like one that belongs to another hand.
                const auto c = cardFromWire(card.value, card.suit);
                if (c && contains(hands[seat], *c))
                    continue;
                // A seat without a recorded name is called by its number.
                const QString who = game.names[seat].isEmpty()
                    ? QStringLiteral("la place %1").arg(seat)
                    : QStringLiteral("%1 (place %2)").arg(game.names[seat]).arg(seat);
                return mismatch(checked, QStringLiteral("donne %1, %2 dans la main de %3 ne vient pas du tirage annoncé.")
                                             .arg(manche.dealNumber)
                                             .arg(cardWithArticle(card.value, card.suit), who));
            }
        }
    }
    // French needs a separate singular sentence when just one manche was checked.
    const QString text = checked == 1
        ? QStringLiteral("Donne vérifiée : elle suit le tirage annoncé en début de partie.")
        : QStringLiteral("Donnes vérifiées : les %1 donnes de la partie suivent le tirage annoncé en début de partie.").arg(checked);
    return {Verdict::Verified, checked, text};
}

} // namespace dealrecord
