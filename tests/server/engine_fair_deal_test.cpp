// The deal derivation against the vectors of the independent reference
// (tools/verify/reference_deal.py), and the check of what a player saw.
#include "coinche/fair_deal.h"
#include "coinche/game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace coinche;
using namespace coinche::fair;

namespace {

std::string cardName(Card card) { return {"789TJQKA"[rankOf(card)], "HCDS"[suitOf(card)]}; }

struct Vector {
    std::string seed;
    Contributions contributions;
    uint32_t deal = 0;
    std::string pack;
};

std::vector<Vector> readVectors() {
    std::ifstream in(COINCHE_DEAL_VECTORS);
    std::vector<Vector> vectors;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Vector v;
        fields >> v.seed;
        for (auto& c : v.contributions) {
            fields >> c;
            if (c == "-") c.clear();
        }
        fields >> v.deal >> v.pack;
        vectors.push_back(v);
    }
    return vectors;
}

std::string packText(const Deck& deck) {
    std::string text;
    for (int i = 0; i < kCardCount; ++i) text += (i ? "," : "") + cardName(deck.cards[i]);
    return text;
}

const Bytes32 kSeed = *fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");

// What seat `viewer` saw of a coinche deal played out with the cards in
// pack order (each seat plays its cards in the order dealt, legal or not:
// only membership is checked).
DealSeen seenCoinche(const Bytes32& key, uint32_t number, int firstSeat, int viewer) {
    const Deck deck = derivedDeck(key, number);
    CardSet hands[kSeatCount] = {};
    derivedHands(deck, false, firstSeat, -1, hands);
    DealSeen seen;
    seen.number = number;
    seen.firstSeat = firstSeat;
    seen.viewerSeat = viewer;
    for (CardSet mine = hands[viewer]; mine;) seen.received.push_back(popLowest(mine));
    for (int seat = 0; seat < kSeatCount; ++seat)
        for (CardSet h = hands[seat]; h;) seen.plays.push_back({seat, popLowest(h)});
    return seen;
}

} // namespace

TEST(FairDeal, MatchesTheReferenceVectors) {
    const auto vectors = readVectors();
    ASSERT_GE(vectors.size(), 8u);
    for (const Vector& v : vectors) {
        const auto seed = fromHex(v.seed);
        ASSERT_TRUE(seed) << v.seed;
        EXPECT_EQ(packText(derivedDeck(dealKey(*seed, v.contributions), v.deal)), v.pack)
            << v.seed << " deal " << v.deal;
    }
}

TEST(FairDeal, CommitmentIsSha256OfTheSeed) {
    // SHA-256 of 32 zero bytes.
    EXPECT_EQ(toHex(commitment(Bytes32{})), "66687aadf862bd776c8fc18b8e9f8e20089714856ee233b3902a591d0d5f2925");
    EXPECT_EQ(toHex(*fromHex(toHex(kSeed))), toHex(kSeed));
    EXPECT_FALSE(fromHex("00"));
    EXPECT_FALSE(fromHex(std::string(63, '0') + "g"));
}

TEST(FairDeal, ContributionsAreCheckedAndBoundaryKept) {
    EXPECT_TRUE(isValidContribution(""));
    EXPECT_TRUE(isValidContribution(std::string(64, 'f')));
    EXPECT_FALSE(isValidContribution(std::string(65, 'f')));
    EXPECT_FALSE(isValidContribution("ABCD"));
    EXPECT_FALSE(isValidContribution("a b"));
    // Moving a character from one seat's contribution to the next changes the key.
    EXPECT_NE(dealKey(kSeed, {"a3f1", "", "", ""}), dealKey(kSeed, {"a3", "f1", "", ""}));
    EXPECT_NE(dealKey(kSeed, {"", "", "", ""}), dealKey(kSeed, {"", "", "", "0"}));
}

TEST(FairDeal, GameDealsFromTheDerivedPack) {
    const Bytes32 key = dealKey(kSeed, {"", "42", "", ""});
    Game game(Mode::Coinche, [key](uint32_t n) { return derivedDeck(key, n); }, 1);
    EXPECT_EQ(game.dealNumber(), 1u);
    CardSet hands[kSeatCount] = {};
    derivedHands(derivedDeck(key, 1), false, 1, -1, hands);
    for (int s = 0; s < kSeatCount; ++s) EXPECT_EQ(game.hand(s), hands[s]) << s;
    // Four passes: a new deal with the next number, from the next seat.
    for (int i = 0; i < 4; ++i) ASSERT_EQ(game.applyBid(game.currentSeat(), 14, 0), Error::None);
    EXPECT_EQ(game.dealNumber(), 2u);
    EXPECT_EQ(game.firstPlayer(), 2);
    derivedHands(derivedDeck(key, 2), false, 2, -1, hands);
    for (int s = 0; s < kSeatCount; ++s) EXPECT_EQ(game.hand(s), hands[s]) << s;
}

TEST(FairDeal, BeloteTurnedCardAndCompletion) {
    const Bytes32 key = dealKey(kSeed, {});
    Game game(Mode::Belote, [key](uint32_t n) { return derivedDeck(key, n); }, 0);
    const Deck deck = derivedDeck(key, 1);
    ASSERT_TRUE(game.turnedCard());
    EXPECT_EQ(*game.turnedCard(), deck.cards[20]);
    ASSERT_EQ(game.applyBid(0, 20, wireSuitOf(deck.cards[20])), Error::None);  // the first seat takes
    CardSet hands[kSeatCount] = {};
    derivedHands(deck, true, 0, 0, hands);
    for (int s = 0; s < kSeatCount; ++s) {
        EXPECT_EQ(game.hand(s), hands[s]) << s;
        EXPECT_EQ(countOf(hands[s]), 8);
    }
    EXPECT_TRUE(contains(hands[0], deck.cards[20]));
}

TEST(FairDeal, VerifiesWhatWasSeenAndNamesTheFirstMismatch) {
    const Bytes32 key = dealKey(kSeed, {"", "", "abc", ""});
    std::vector<DealSeen> deals = {seenCoinche(key, 1, 0, 2), seenCoinche(key, 2, 1, 2)};
    EXPECT_FALSE(verifyDeals(key, false, deals));

    // A card played by seat 3 swapped for one of seat 1's cards.
    auto played = deals;
    DealSeen::Play& play = played[1].plays[24];
    ASSERT_EQ(play.seat, 3);
    const Card foreign = played[1].plays[8].card;
    play.card = foreign;
    const auto m = verifyDeals(key, false, played);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, Mismatch::PlayedCard);
    EXPECT_EQ(m->deal, 2u);
    EXPECT_EQ(m->seat, 3);
    EXPECT_EQ(m->card, foreign);

    // One of the viewer's own cards changed.
    auto own = deals;
    const CardSet mine = [&] { CardSet s = 0; for (Card c : own[0].received) s |= bitOf(c); return s; }();
    own[0].received[0] = lowestCard(~mine);
    const auto o = verifyDeals(key, false, own);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, Mismatch::OwnHand);
    EXPECT_EQ(o->deal, 1u);

    // A card missing from a full hand fails; from a hand joined half-way it does not.
    auto shortHand = deals;
    shortHand[0].received.pop_back();
    EXPECT_TRUE(verifyDeals(key, false, shortHand));
    shortHand[0].partial = true;
    EXPECT_FALSE(verifyDeals(key, false, shortHand));

    // Another key (a different seed or contribution) does not verify.
    EXPECT_TRUE(verifyDeals(dealKey(kSeed, {"", "", "abd", ""}), false, deals));
}
