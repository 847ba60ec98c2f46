#pragma once
// Cards written as rank then suit: ranks 7 8 9 T J Q K A, suits
// H (coeur) C (trefle) D (carreau) S (pique). "JH 9H" = valet and 9 of hearts.
#include <sstream>
#include <string>
#include <vector>

#include "coinche/card.h"

namespace coinche::test {

inline Card card(const std::string& text) {
    const std::string ranks = "789TJQKA";
    const std::string suits = "HCDS";
    return makeCard(Suit(suits.find(text[1])), Rank(ranks.find(text[0])));
}

inline std::vector<Card> cardList(const std::string& text) {
    std::istringstream in(text);
    std::vector<Card> out;
    for (std::string word; in >> word;) out.push_back(card(word));
    return out;
}

inline CardSet cards(const std::string& text) {
    CardSet set = 0;
    for (Card c : cardList(text)) set |= bitOf(c);
    return set;
}

inline std::string describe(CardSet set) {
    const std::string ranks = "789TJQKA";
    const std::string suits = "HCDS";
    std::string out;
    while (set) {
        const Card c = popLowest(set);
        out += std::string{ranks[rankOf(c)], suits[suitOf(c)]} + (set ? " " : "");
    }
    return out;
}

} // namespace coinche::test
