/*
 * Makes deals that can be recomputed and checked afterwards. A random seed is hashed into a
 * commitment, then mixed with the contributions into a key, and the key with a deal number
 * determines the whole shuffle. verifyDeals repeats that derivation and compares it with the cards
 * a viewer saw. Apart from the seed nothing here is random, so a change to the label, the byte
 * layout or the order of draws would make earlier deals fail the check.
 */
#include "coinche/fair_deal.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

namespace coinche::fair {

namespace {

constexpr char kKeyLabel[] = "coinche-deal-v1";

void ensureSodium() {
    // sodium_init is idempotent and thread-safe; a failure leaves no secure
    // random source, which no game may run without.
    if (sodium_init() < 0) std::abort();
}

// Draws from the ChaCha20 stream of one deal, one byte at a time.
class StreamDraws {
public:
    StreamDraws(const Bytes32& key, uint32_t dealNumber) : key_(key) {
        // The deal number fills the last four nonce bytes, high byte first, giving each deal under
        // one key its own stream. Deal 258 sets the last two bytes to 1 and 2.
        nonce_[8] = uint8_t(dealNumber >> 24);
        nonce_[9] = uint8_t(dealNumber >> 16);
        nonce_[10] = uint8_t(dealNumber >> 8);
        nonce_[11] = uint8_t(dealNumber);
        refill(256);
    }

    // Uniform in [0, bound), 1 <= bound <= 256, by rejection: bytes at or
    // above the largest multiple of `bound` are skipped.
    int below(int bound) {
        // For a bound of 31 the limit is 248, so bytes 248 to 255 are drawn again; keeping them
        // would favour the results 0 to 7. For 32 nothing is skipped.
        const int limit = 256 - 256 % bound;
        for (;;) {
            // next_ stays valid after the refill, since the longer stream repeats the bytes
            // already read.
            if (next_ == stream_.size()) refill(stream_.size() * 2);
            const int byte = stream_[next_++];
            if (byte < limit) return byte % bound;
        }
    }

private:
    // The stream is one sequence: a longer read starts with the shorter one.
    void refill(std::size_t length) {
        stream_.assign(length, 0);
        crypto_stream_chacha20_ietf(stream_.data(), length, nonce_, key_.data());
    }

    Bytes32 key_;
    unsigned char nonce_[crypto_stream_chacha20_ietf_NONCEBYTES] = {};
    std::vector<unsigned char> stream_;
    std::size_t next_ = 0;
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

static_assert(crypto_stream_chacha20_ietf_KEYBYTES == 32);
static_assert(crypto_hash_sha256_BYTES == 32);

// Accepts lowercase hex digits only, of odd or even count; an empty text is valid.
bool isValidContribution(std::string_view text) {
    if (text.size() > kMaxContributionLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string toHex(const Bytes32& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(64);
    for (uint8_t b : bytes) {
        hex.push_back(digits[b >> 4]);
        hex.push_back(digits[b & 15]);
    }
    return hex;
}

// Needs exactly 64 digits and, unlike isValidContribution, takes uppercase too.
std::optional<Bytes32> fromHex(std::string_view hex) {
    if (hex.size() != 64) return std::nullopt;
    Bytes32 bytes{};
    for (std::size_t i = 0; i < 32; ++i) {
        const int high = hexValue(hex[2 * i]);
        const int low = hexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = uint8_t(high * 16 + low);
    }
    return bytes;
}

Bytes32 randomSeed() {
    ensureSodium();
    Bytes32 seed;
    randombytes_buf(seed.data(), seed.size());
    return seed;
}

// The digest can be shown before play and compared with the hash of the seed once that is
// revealed.
Bytes32 commitment(const Bytes32& seed) {
    ensureSodium();
    Bytes32 digest;
    crypto_hash_sha256(digest.data(), seed.data(), seed.size());
    return digest;
}

Bytes32 dealKey(const Bytes32& seed, const Contributions& contributions) {
    ensureSodium();
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    // The size drops the terminating zero, so 15 bytes of label are hashed.
    crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(kKeyLabel), sizeof kKeyLabel - 1);
    crypto_hash_sha256_update(&state, seed.data(), seed.size());
    // The order of the contributions is part of the key, and an empty one still adds its zero
    // length byte.
    for (const std::string& contribution : contributions) {
        // Longer texts never reach here (the server empties them); the
        // length byte keeps "ab"+"c" apart from "a"+"bc".
        const std::size_t length = std::min(contribution.size(), kMaxContributionLength);
        const unsigned char lengthByte = uint8_t(length);
        crypto_hash_sha256_update(&state, &lengthByte, 1);
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(contribution.data()), length);
    }
    Bytes32 key;
    crypto_hash_sha256_final(&state, key.data());
    return key;
}

Deck derivedDeck(const Bytes32& key, uint32_t dealNumber) {
    ensureSodium();
    StreamDraws draws(key, dealNumber);
    Deck deck;
    for (int i = 0; i < kCardCount; ++i) deck.cards[i] = Card(i);
    // Fisher-Yates from the top: each position swaps with itself or a lower one, so the bound is i
    // + 1. Starting from sorted cards makes the result depend on the draws alone.
    for (int i = kCardCount - 1; i > 0; --i) {
        const int j = draws.below(i + 1);
        std::swap(deck.cards[i], deck.cards[j]);
    }
    return deck;
}

void derivedHands(const Deck& source, bool belote, int firstSeat, int taker, CardSet hands[kSeatCount]) {
    // Dealing advances the deck's position, so it works on a copy rewound to the first card.
    Deck deck = source;
    deck.next = 0;
    if (!belote) {
        dealCoinche(deck, firstSeat, hands);
        return;
    }
    const Card turned = dealBelote(deck, firstSeat, hands);
    // A negative taker means the completion never took place, and the hands stay at the first
    // round of cards.
    if (taker >= 0) dealBeloteCompletion(deck, firstSeat, taker & 3, turned, hands);
}

// Stops at the first disagreement, checking the turned card, then the viewer's hand, then the
// plays of any seat; nullopt means none was found.
std::optional<Mismatch> verifyDeals(const Bytes32& key, bool belote, const std::vector<DealSeen>& deals) {
    for (const DealSeen& seen : deals) {
        const Deck deck = derivedDeck(key, seen.number);
        CardSet hands[kSeatCount] = {};
        derivedHands(deck, belote, seen.firstSeat & 3, seen.taker, hands);
        const int viewer = seen.viewerSeat & 3;
        // Four seats get five cards each first, so the turned-up card is the one at index 20.
        if (belote && seen.turned && *seen.turned != deck.cards[20])
            return Mismatch{Mismatch::TurnedCard, seen.number, -1, *seen.turned};
        CardSet received = 0;
        for (Card card : seen.received) {
            if (!contains(hands[viewer], card)) return Mismatch{Mismatch::OwnHand, seen.number, viewer, card};
            received |= bitOf(card);
        }
        // A full deal must be the whole derived hand, not just part of it.
        if (!seen.partial && received != hands[viewer]) {
            // Each received card was found in the hand above, so a difference here means cards are
            // missing, and the lowest of them is reported.
            const CardSet missing = hands[viewer] & ~received;
            return Mismatch{Mismatch::OwnHand, seen.number, viewer, missing ? lowestCard(missing) : Card(0)};
        }
        for (const DealSeen::Play& play : seen.plays)
            if (!contains(hands[play.seat & 3], play.card))
                return Mismatch{Mismatch::PlayedCard, seen.number, play.seat & 3, play.card};
    }
    return std::nullopt;
}

} // namespace coinche::fair
