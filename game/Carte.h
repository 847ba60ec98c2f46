#pragma once

#include "coinche/wire_codes.h"

// Suit codes shared by cards, bids and the trump (7 and 8 are contracts).
namespace suit = coinche::wire::suit;

// One card of the 32-card pack. Cards live on the heap with exactly one owner
// (a hand, the trick in progress or a deal waiting to be shown).
class Carte
{
public:
    Carte() = default;
    Carte(int suit, int value);
    Carte(const Carte &other) = default;
    Carte &operator=(const Carte &other) = default;
    virtual ~Carte() = default;

    int suit() const { return suit_; }
    int value() const { return value_; }
    bool isAtout() const { return isAtout_; }
    void setAtout(bool isAtout) { isAtout_ = isAtout; }

    // 0 (weakest) to 7 (strongest), from the trump row when the card is
    // flagged trump, else from the plain row. Unknown ranks are 0.
    int strengthIndex() const;

    // Whether other would take a trick over this card.
    bool isBeatenBy(const Carte &other) const;

    // Stand-in for another seat's hidden card: only its back is ever drawn.
    static Carte placeholder() { return Carte(suit::Coeur, 7); }

private:
    int suit_ = 0;
    int value_ = 0;
    bool isAtout_ = false;
};
