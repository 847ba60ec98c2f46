/*
 * Runs a game from deal to final score, for both coinche and belote. An accepted bid goes to the
 * auction of the current mode; when that ends, the cards are either dealt again or handed to the
 * play state, and the last trick leads to scoring. Each accepted action first clears the event
 * list and then fills it with what followed, so callers have to read the events before the next
 * action. Refused actions return an error and leave the game unchanged.
 */
#include "coinche/game.h"

namespace coinche {

Game::Game(Mode mode, uint64_t seed, int firstPlayer)
    : mode_(mode), rng_(seed), firstPlayer_(firstPlayer & 3) {
    bids_.reserve(32);
    plays_.reserve(kCardCount);
    deal();
}

// With a deck source the generator is never drawn from, so its zero seed has no effect on the
// cards.
Game::Game(Mode mode, DeckSource source, int firstPlayer)
    : mode_(mode), rng_(0), firstPlayer_(firstPlayer & 3), deckSource_(std::move(source)) {
    bids_.reserve(32);
    plays_.reserve(kCardCount);
    deal();
}

void Game::deal() {
    phase_ = Phase::Bidding;
    ++mancheNumber_;
    bids_.clear();
    plays_.clear();
    contract_ = Contract{};
    beloteHolder_ = -1;
    beloteShown_ = false;
    // Unlike the manche number, this is not taken back on a redeal. After a first deal that
    // everyone passed, the game is at manche 1 and deal 2, so the source is asked for a new deck.
    ++dealNumber_;
    deck_ = deckSource_ ? deckSource_(dealNumber_) : shuffledDeck(rng_);
    // Dealing starts at the first card wherever the supplied deck's position stood.
    deck_.next = 0;
    play_ = PlayState{};
    if (mode_ == Mode::Coinche) {
        dealCoinche(deck_, firstPlayer_, play_.hands);
        coincheAuction_.start(firstPlayer_);
    } else {
        const Card turned = dealBelote(deck_, firstPlayer_, play_.hands);
        beloteAuction_.start(firstPlayer_, turned);
    }
    // The list is not cleared here, so after a passed auction Redeal comes before Dealt in the
    // same batch.
    events_.push_back({Event::Dealt, firstPlayer_, 0});
}

int Game::currentSeat() const {
    switch (phase_) {
    case Phase::Bidding:
        return mode_ == Mode::Coinche ? coincheAuction_.seatToAct() : beloteAuction_.seatToAct();
    case Phase::Playing: return play_.toPlay;
    default: return -1;
    }
}

CardSet Game::hand(int seat) const {
    return seat >= 0 && seat < kSeatCount ? play_.hands[seat] : 0;
}

BidList Game::legalBids(int seat) const {
    if (phase_ != Phase::Bidding) return {};
    return mode_ == Mode::Coinche ? coincheAuction_.legalBids(seat) : beloteAuction_.legalBids(seat);
}

Error Game::applyBid(int seat, int code, int suit) {
    if (seat < 0 || seat >= kSeatCount) return Error::InvalidSeat;
    if (phase_ != Phase::Bidding) return Error::WrongPhase;
    const Error error = mode_ == Mode::Coinche ? coincheAuction_.apply(seat, code, suit)
                                               : beloteAuction_.apply(seat, code, suit);
    if (error != Error::None) return error;
    // Cleared once the auction has accepted the action; after a refusal the earlier events are
    // still there.
    events_.clear();
    // A bid that names no suit is recorded with suit 0, whatever the caller passed.
    const bool hasSuit = code != bidcode::Passe && code != bidcode::None &&
                         code != bidcode::Coinche && code != bidcode::Surcoinche;
    bids_.push_back({seat, {code, hasSuit ? suit : 0}});
    finishAuction();
    return Error::None;
}

Error Game::closeSurcoincheWindow() {
    if (phase_ != Phase::Bidding || mode_ != Mode::Coinche) return Error::WrongPhase;
    const Error error = coincheAuction_.closeSurcoincheWindow();
    if (error != Error::None) return error;
    events_.clear();
    finishAuction();
    return Error::None;
}

bool Game::surcoincheWindowOpen() const {
    return phase_ == Phase::Bidding && mode_ == Mode::Coinche && coincheAuction_.surcoincheWindowOpen();
}

// While bidding, the answer comes from the running auction; afterwards it is the contract fixed by
// startPlay, kept until the next deal.
Contract Game::contract() const {
    if (phase_ != Phase::Bidding) return contract_;
    return mode_ == Mode::Coinche ? coincheAuction_.contract() : beloteAuction_.contract();
}

std::optional<Card> Game::turnedCard() const {
    if (mode_ != Mode::Belote) return std::nullopt;
    return beloteAuction_.turned();
}

// Called after each accepted auction action, and does nothing until the auction is over.
void Game::finishAuction() {
    const bool coinche = mode_ == Mode::Coinche;
    if (!(coinche ? coincheAuction_.finished() : beloteAuction_.finished())) return;
    if (coinche ? coincheAuction_.allPassed() : beloteAuction_.allPassed()) {
        // Nobody took: the next dealer deals a fresh manche; nothing is scored.
        firstPlayer_ = nextSeat(firstPlayer_);
        events_.push_back({Event::Redeal, firstPlayer_, 0});
        // Offsets the increment in deal(), so a passed deal does not use up a manche number.
        --mancheNumber_;
        deal();
        return;
    }
    const Contract contract = coinche ? coincheAuction_.contract() : beloteAuction_.contract();
    if (!coinche) {
        // The hands must be complete before startPlay, which looks for roi and dame of trump in
        // them.
        dealBeloteCompletion(deck_, firstPlayer_, contract.taker, beloteAuction_.turned(), play_.hands);
        events_.push_back({Event::CompletionDeal, contract.taker, 0});
    }
    events_.push_back({Event::AuctionEnd, contract.taker, 0});
    startPlay(contract);
}

void Game::startPlay(const Contract& contract) {
    contract_ = contract;
    // The dealt hands are set aside and put back after play_.start, so play begins with them
    // whatever start does to its own copy.
    const CardSet hands[kSeatCount] = {play_.hands[0], play_.hands[1], play_.hands[2], play_.hands[3]};
    play_.start(contract.trump, firstPlayer_);
    for (int seat = 0; seat < kSeatCount; ++seat) play_.hands[seat] = hands[seat];
    // Belote exists only with a trump suit: the seat holding roi and dame.
    if (isSuitTrump(contract.trump)) {
        const Suit trump = Suit(contract.trump);
        const CardSet pair = bitOf(makeCard(trump, King)) | bitOf(makeCard(trump, Queen));
        // There is one king and one queen of trump, so at most one seat can match; otherwise
        // beloteHolder_ keeps the -1 set by deal().
        for (int seat = 0; seat < kSeatCount; ++seat)
            if ((hands[seat] & pair) == pair) beloteHolder_ = seat;
    }
    phase_ = Phase::Playing;
}

// An empty set means it is not this seat's turn to play a card.
CardSet Game::legalCards(int seat) const {
    if (phase_ != Phase::Playing || seat != play_.toPlay) return 0;
    return play_.legal();
}

Error Game::playCard(int seat, int wireRank, int wireSuit) {
    const auto card = cardFromWire(wireRank, wireSuit);
    if (!card) return Error::InvalidCard;
    return playCard(seat, *card);
}

// Explains a refusal, so it expects a card that legal() has already excluded. On an empty trick
// the whole hand is legal, which leaves CardNotInHand as the one possible answer there; past that
// check ledSuit belongs to the current trick.
Error Game::refuseCard(int seat, Card card) const {
    const CardSet hand = play_.hands[seat];
    if (!contains(hand, card)) return Error::CardNotInHand;
    const Trick& trick = play_.trick;
    const CardSet legal = play_.legal();
    // The seat can follow: a card of the led suit was refused for being too low, any other for
    // leaving the suit.
    if (hand & trick.ledSuit)
        return contains(trick.ledSuit, card) ? Error::MustOvertake : Error::MustFollowSuit;
    const bool playedTrump = contains(play_.tables->cutters, card);
    // The seat cannot follow: a refused trump means a higher one was available, and any other card
    // means a trump was due.
    return playedTrump && (legal & play_.tables->cutters) ? Error::MustOvertrump : Error::MustTrump;
}

Error Game::playCard(int seat, Card card) {
    // The range checks come first because the seat indexes the hands and the card is tested
    // against a card set further down.
    if (seat < 0 || seat >= kSeatCount) return Error::InvalidSeat;
    if (phase_ != Phase::Playing) return Error::WrongPhase;
    if (card >= kCardCount) return Error::InvalidCard;
    if (seat != play_.toPlay) return Error::NotYourTurn;
    if (!contains(play_.legal(), card)) return refuseCard(seat, card);

    events_.clear();
    // The first of roi and dame to be played announces belote, the second rebelote.
    if (seat == beloteHolder_ && isSuitTrump(contract_.trump) &&
        suitOf(card) == Suit(contract_.trump) && (rankOf(card) == King || rankOf(card) == Queen)) {
        events_.push_back({beloteShown_ ? Event::Rebelote : Event::Belote, seat, 0});
        beloteShown_ = true;
    }
    plays_.push_back({seat, card});
    // Kept so that TrickEnd can report the gain of this trick alone: a team going from 30 to 52
    // gives 22.
    const uint16_t before[2] = {play_.points[0], play_.points[1]};
    // True when this card completes the trick; the winner is valid from then on.
    if (play_.play(card)) {
        const int winner = play_.lastTrickWinner;
        events_.push_back({Event::TrickEnd, winner, play_.points[teamOf(winner)] - before[teamOf(winner)]});
        if (play_.finished()) finishManche();
    }
    return Error::None;
}

void Game::finishManche() {
    TrickTally tally;
    for (int team = 0; team < 2; ++team) tally.points[team] = play_.points[team];
    for (int seat = 0; seat < kSeatCount; ++seat) tally.tricksWon[seat] = play_.tricksWon[seat];
    tally.beloteTeam = beloteHolder_ >= 0 ? teamOf(beloteHolder_) : -1;
    lastManche_ = scoreManche(mode_, contract_, tally);
    for (int team = 0; team < 2; ++team) totals_[team] += lastManche_.score[team];
    events_.push_back({Event::MancheEnd, contract_.taker, lastManche_.contractMade});
    phase_ = Phase::MancheOver;
    // The game ends once a team reaches the target; equal totals play on
    // (our choice: there must be a winner).
    const int target = targetScore();
    // With a target of 1000, 1010 to 990 ends the game and 1010 to 1010 does not. If both teams
    // are past the target, the higher total wins.
    if ((totals_[0] >= target || totals_[1] >= target) && totals_[0] != totals_[1]) {
        winningTeam_ = totals_[0] > totals_[1] ? 0 : 1;
        phase_ = Phase::GameOver;
        events_.push_back({Event::GameEnd, -1, winningTeam_});
    }
}

// Accepted between manches only, so a finished game cannot be continued. The first player moves on
// by one seat before the deal, which depends on it.
Error Game::nextManche() {
    if (phase_ != Phase::MancheOver) return Error::WrongPhase;
    events_.clear();
    firstPlayer_ = nextSeat(firstPlayer_);
    deal();
    return Error::None;
}

} // namespace coinche
