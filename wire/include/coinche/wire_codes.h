#pragma once
// Numbers the client and the server exchange for suits, ranks and bids. Plain
// C++17 with no dependency, so the Qt client and the Qt-free rules engine both
// read them from here.

namespace coinche::wire {

// Suits on cards (3-6) and the two contracts that are not a suit (7, 8).
namespace suit {
constexpr int Coeur = 3;
constexpr int Trefle = 4;
constexpr int Carreau = 5;
constexpr int Pique = 6;
// Also stands for a trump that is not decided yet.
constexpr int ToutAtout = 7;
constexpr int SansAtout = 8;
} // namespace suit

// Ranks from the seven to the ace.
namespace rank {
constexpr int Seven = 7;
constexpr int Eight = 8;
constexpr int Nine = 9;
constexpr int Ten = 10;
constexpr int Jack = 11;
constexpr int Queen = 12;
constexpr int King = 13;
constexpr int Ace = 14;
} // namespace rank

// Bids: 1-9 are the contracts of 80 to 160 points.
namespace bid {
constexpr int None = 0; // also the pass of the belote auction
constexpr int First = 1;
constexpr int Last = 9;
constexpr int Capot = 10;
constexpr int Generale = 11;
constexpr int Coinche = 12;
constexpr int Surcoinche = 13;
constexpr int Passe = 14;
constexpr int Prendre = 20; // belote take, with the suit
} // namespace bid

} // namespace coinche::wire
