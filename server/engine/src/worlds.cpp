/*
 * Produces complete deals for the hidden hands during play, weighted towards those that explain
 * the auction. The constructor turns the bids into readings, each a bound on one seat's strength
 * in some trumps. next then draws deals through sampleHands and keeps the one that breaks the
 * fewest readings, or without readings retries for a plausible taker. stateOf and beloteTeam turn
 * a deal into a playable position and its belote owner, and bestTotalCard picks from the totals
 * gathered over the worlds.
 */
#include "coinche/worlds.h"

#include "coinche/rule_bot.h"
#include "coinche/sampler.h"

namespace coinche {

namespace {

constexpr int kBidTrustTries = 8;
// Once deductions or the bidding prove hard to honour in a position, stop
// paying for retries: the decision's cost must stay bounded.
constexpr int kDistrustLimit = 4;
constexpr int kSampleAttempts = 16;
constexpr int kSampleAttemptsAfterFailure = 2;
// Deals drawn per world when the auction is read, the best one kept.
constexpr int kAuctionTries = 48;
// Other bidders size a hand a little differently from the rule bidder.
constexpr int kReadingSlack = 10;
// A belote strength counts six cards, not eight: a smaller margin.
constexpr int kBeloteReadingSlack = 5;
// Cards each seat holds during the belote auction.
constexpr int kBeloteFirstCards = 5;

// The key mixes what the seat sees, with the current trick in playing order, so the same seed and
// view give the same worlds.
uint64_t viewKey(const SeatView& view) {
    uint64_t key = mixSeed(view.hand, view.state.played);
    key = mixSeed(key, uint64_t(view.seat) << 8 | view.state.trick.size);
    for (int i = 0; i < view.state.trick.size; ++i) key = mixSeed(key, view.state.trick.cards[i]);
    return key;
}

int ownerOf(Card card, const SeatView& view, const CardSet hands[kSeatCount]) {
    // Played cards are no longer in the hands, so the history is asked first.
    if (view.playedBy[card] >= 0) return view.playedBy[card];
    for (int s = 0; s < kSeatCount; ++s)
        if (contains(hands[s], card)) return s;
    return -1;
}

// A taker of a suit contract rarely bids without the valet or three trumps.
bool fitsTheBidding(const SeatView& view, const CardSet hands[kSeatCount]) {
    const Contract& contract = view.contract;
    // The viewer's own hand is fixed, so no redeal could make it fit better.
    if (!isSuitTrump(contract.trump) || contract.taker == view.seat) return true;
    const Suit trump = Suit(contract.trump);
    CardSet held = hands[contract.taker];
    // The taker bid on the full hand, so cards already played count as held.
    for (int c = 0; c < kCardCount; ++c)
        if (view.playedBy[c] == contract.taker) held |= bitOf(Card(c));
    return contains(held, makeCard(trump, Jack)) || countOf(held & suitMask(trump)) >= 3;
}

} // namespace

WorldSampler::WorldSampler(const SeatView& view, uint64_t seed, bool readAuction, bool readBelote)
    : view_(view), rng_(mixSeed(seed, viewKey(view))), attempts_(kSampleAttempts) {
    if (!readAuction || !view.bids) return;
    if (view.mode == Mode::Coinche) readCoincheAuction();
    else if (view.turned && readBelote) readBeloteAuction();
}

void WorldSampler::readCoincheAuction() {
    int standing = bidcode::None;
    int standingTaker = -1;
    int standingTrump = -1;
    for (const BidRecord& record : *view_.bids) {
        const int code = record.bid.code;
        // Calls after a coinche answer it and say nothing new about strength.
        if (code == bidcode::Coinche || code == bidcode::Surcoinche) break;  // the rest is the surcoinche window
        const bool pass = code == bidcode::Passe || code == bidcode::None;
        const auto named = trumpFromWire(record.bid.suit);
        const int trump = !pass && named ? int(*named) : -1;
        // The viewer's own bids give no reading, but they still move the standing contract below.
        if (record.seat != view_.seat && readingCount_ < kMaxReadings) {
            // A raise of the partner's suit shows support, not a suit of one's own.
            const bool raise = standingTaker == partnerOf(record.seat) && standingTrump == trump;
            // A pass means no trump was worth the next level. If that level is 90, the strength
            // must stay under 90 + 10 = 100 in every trump. After the last level a pass tells
            // nothing.
            if (pass && standing < bidcode::Last)
                readings_[readingCount_++] = {int8_t(record.seat), uint8_t((1u << kTrumpCount) - 1), false,
                                              int16_t(contractPoints(standing + 1) + kReadingSlack)};
            else if (!pass && code <= bidcode::Last && trump >= 0 && !raise)
                readings_[readingCount_++] = {int8_t(record.seat), uint8_t(1u << trump), true,
                                              int16_t(contractPoints(code) - kReadingSlack)};
        }
        if (!pass) {
            standing = code;
            standingTaker = record.seat;
            standingTrump = trump;
        }
    }
}

void WorldSampler::readBeloteAuction() {
    const unsigned turnedSuit = suitOf(*view_.turned);
    // With four suits and turned suit 1, this is 1111 without 0010, so 1101.
    const uint8_t otherSuits = uint8_t(((1u << kSuitCount) - 1) & ~(1u << turnedSuit));
    int index = 0;
    for (const BidRecord& record : *view_.bids) {
        // index grows before the viewer's bids are skipped, because the first round is the first
        // four calls of the whole table.
        const bool firstRound = index++ < kSeatCount;
        if (record.seat == view_.seat || readingCount_ >= kMaxReadings) continue;
        const int threshold = firstRound ? kBeloteFirstRoundTake : kBeloteSecondRoundTake;
        if (record.bid.code == bidcode::Prendre) {
            const auto named = trumpFromWire(record.bid.suit);
            if (!named || !isSuitTrump(*named)) continue;
            readings_[readingCount_++] = {int8_t(record.seat), uint8_t(1u << *named), true,
                                          int16_t(threshold - kBeloteReadingSlack)};
        } else {
            // A refusal bounds only the turned suit in round one, and each of the other suits in
            // round two.
            readings_[readingCount_++] = {int8_t(record.seat), firstRound ? uint8_t(1u << turnedSuit) : otherSuits,
                                          false, int16_t(threshold + kBeloteReadingSlack)};
        }
    }
}

CardSet WorldSampler::biddingHand(CardSet dealt) {
    if (view_.mode != Mode::Belote || !view_.turned) return dealt;
    const CardSet turned = bitOf(*view_.turned);
    // The cards dealt after the auction (two to the taker beside the
    // turned-up card, three to the others) could be any of the rest.
    CardSet first = dealt & ~turned;
    while (countOf(first) > kBeloteFirstCards) first &= ~bitOf(nthCard(first, rng_.below(countOf(first))));
    // The turned-up card is added for every seat, since each weighed its bid as if it would take
    // that card.
    return first | turned;
}

int WorldSampler::brokenReadings(const CardSet hands[kSeatCount]) {
    CardSet dealt[kSeatCount];
    for (int s = 0; s < kSeatCount; ++s) dealt[s] = hands[s];
    for (int c = 0; c < kCardCount; ++c)
        if (view_.playedBy[c] >= 0) dealt[view_.playedBy[c]] |= bitOf(Card(c));
    CardSet bidWith[kSeatCount];
    bool drawn[kSeatCount] = {};
    int broken = 0;
    for (int i = 0; i < readingCount_; ++i) {
        const Reading& r = readings_[i];
        // The bidding hand is partly random, so it is drawn once per seat. Both rounds of one
        // player are then judged on the same cards.
        if (!drawn[r.seat]) {
            bidWith[r.seat] = biddingHand(dealt[r.seat]);
            drawn[r.seat] = true;
        }
        for (int t = 0; t < kTrumpCount; ++t) {
            if (!(r.trumps >> t & 1u)) continue;
            // With points 100 and atLeast false, a strength of 105 breaks the reading. The break
            // below counts a reading once, however many trumps contradict it.
            if ((biddingStrength(bidWith[r.seat], Trump(t)) >= r.points) != r.atLeast) {
                ++broken;
                break;
            }
        }
    }
    return broken;
}

void WorldSampler::next(CardSet hands[kSeatCount]) {
    if (readingCount_ > 0) {
        CardSet best[kSeatCount];
        // At most kMaxReadings + 1 tests can fail, so the first deal always beats this start value
        // and best is always filled.
        int fewest = kMaxReadings + 2;
        for (int t = 0; t < kAuctionTries && fewest > 0; ++t) {
            // A failed draw still fills the hands. It also lowers the attempts for all later draws
            // of this sampler, as the position has proved hard to satisfy.
            if (!sampleHands(view_, rng_, hands, attempts_)) attempts_ = kSampleAttemptsAfterFailure;
            const int broken = brokenReadings(hands) + !fitsTheBidding(view_, hands);
            if (broken >= fewest) continue;
            fewest = broken;
            for (int s = 0; s < kSeatCount; ++s) best[s] = hands[s];
        }
        for (int s = 0; s < kSeatCount; ++s) hands[s] = best[s];
        return;
    }
    // Each call whose tries all miss raises distrust_. After four of them, one deal is drawn per
    // call and kept whether it fits or not.
    const int tries = distrust_ < kDistrustLimit ? kBidTrustTries : 1;
    for (int t = 0; t < tries; ++t) {
        if (!sampleHands(view_, rng_, hands, attempts_)) attempts_ = kSampleAttemptsAfterFailure;
        if (fitsTheBidding(view_, hands)) break;
        if (t == tries - 1) ++distrust_;
    }
}

int WorldSampler::beloteTeam(const CardSet hands[kSeatCount]) const {
    const Trump trump = view_.contract.trump;
    if (!isSuitTrump(trump)) return -1;
    const int king = ownerOf(makeCard(Suit(trump), King), view_, hands);
    const int queen = ownerOf(makeCard(Suit(trump), Queen), view_, hands);
    // The belote counts only when one seat has or had both cards; partners holding one each get
    // nothing.
    return king >= 0 && king == queen ? teamOf(king) : -1;
}

PlayState WorldSampler::stateOf(const CardSet hands[kSeatCount]) const {
    PlayState state = view_.state;
    // The view's state carries only the viewer's hand, so all four are written from the sampled
    // deal.
    for (int s = 0; s < kSeatCount; ++s) state.hands[s] = hands[s];
    return state;
}

Card bestTotalCard(CardSet legal, const long total[kCardCount]) {
    Card best = lowestCard(legal);
    for (CardSet s = legal; s;) {
        const Card card = popLowest(s);
        // The strict comparison leaves a tie with the lowest card.
        if (total[card] > total[best]) best = card;
    }
    return best;
}

} // namespace coinche
