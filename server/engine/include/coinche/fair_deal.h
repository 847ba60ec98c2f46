#pragma once
// Deals anyone can check. The server draws a secret 256-bit seed per game
// and publishes its SHA-256 digest before the first deal; every player's
// client adds a random text of its own with its game request. Each deal of
// the game is a Fisher-Yates shuffle driven by a ChaCha20 key stream keyed
// by SHA-256 over the seed and all contributions, the deal number being the
// nonce. Once the game is over the seed is revealed and anyone can replay
// every deal. The algorithm, byte for byte, is in docs/verifiable-deals.md;
// the server, the client and the command-line verifier all use this code.
#include "coinche/card.h"
#include "coinche/deal.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coinche::fair {

constexpr int kSeedBytes = 32;
using Bytes32 = std::array<uint8_t, 32>;
using Contributions = std::array<std::string, kSeatCount>;

// A contribution is at most 64 characters of [0-9a-f]; anything else sent
// by a client is replaced by the empty contribution (and said so, since the
// server states the contributions it used).
constexpr std::size_t kMaxContributionLength = 64;
bool isValidContribution(std::string_view text);

std::string toHex(const Bytes32& bytes);
std::optional<Bytes32> fromHex(std::string_view hex);  // exactly 64 hex digits

// A fresh secret seed from the system's random source.
Bytes32 randomSeed();
// SHA-256 of the 32 seed bytes: the commitment sent at the start.
Bytes32 commitment(const Bytes32& seed);
// SHA-256 over "coinche-deal-v1", the seed and each seat's contribution
// (its length as one byte, then its characters), seats 0 to 3.
Bytes32 dealKey(const Bytes32& seed, const Contributions& contributions);
// The 32 cards of deal `dealNumber` (1 for the first deal of the game, one
// more for every deal after it, including a deal made again after four
// passes), in the order they come off the pack.
Deck derivedDeck(const Bytes32& key, uint32_t dealNumber);

// What one player saw of one deal, in engine cards and seats.
struct DealSeen {
    uint32_t number = 0;
    int firstSeat = 0;           // the seat served first (the first bidder)
    int viewerSeat = 0;
    std::vector<Card> received;  // every card dealt to the viewer
    bool partial = false;        // joined mid-deal: `received` is what was left
    int taker = -1;              // belote: the seat that took, -1 before
    std::optional<Card> turned;  // belote: the turned-up card
    struct Play { int seat; Card card; };
    std::vector<Play> plays;
};

// The hands of a deal as the engine deals them: coinche 3-2-3 from the
// first seat; belote 3-2, the 21st card turned up and, once `taker` took,
// the taker gets it and 2 more, every other seat 3.
void derivedHands(const Deck& deck, bool belote, int firstSeat, int taker, CardSet hands[kSeatCount]);

struct Mismatch {
    enum Kind { OwnHand, PlayedCard, TurnedCard };
    Kind kind = OwnHand;
    uint32_t deal = 0;
    int seat = -1;
    Card card = 0;  // the card that does not fit (for OwnHand: one of them)
};

// Checks every deal seen against the derivation; the first disagreement,
// in deal order then play order, or nothing when all fit.
std::optional<Mismatch> verifyDeals(const Bytes32& key, bool belote, const std::vector<DealSeen>& deals);

} // namespace coinche::fair
