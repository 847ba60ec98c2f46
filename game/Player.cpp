/*
 * Keeps a hand as a vector of owned cards whose index is also the row in the hand list. Adding
 * appends, and removing closes the gap, so later indexes drop by one. Sorting reorders the owning
 * pointers, not the cards themselves.
 */
#include "Player.h"

#include <algorithm>

Player::Player(const QString &name, int position)
    : name_(name)
    , position_(position)
{
}

QList<Carte *> Player::cards() const
{
    QList<Carte *> snapshot;
    snapshot.reserve(qsizetype(cards_.size()));
    for (const auto &card : cards_)
        snapshot.append(card.get());
    return snapshot;
}

Carte *Player::cardAt(int index) const
{
    if (index < 0 || index >= cardCount())
        return nullptr;
    return cards_[size_t(index)].get();
}

void Player::addCard(std::unique_ptr<Carte> card)
{
    if (card)
        cards_.push_back(std::move(card));
}

std::unique_ptr<Carte> Player::removeCard(int index)
{
    if (index < 0 || index >= cardCount())
        return nullptr;
    auto card = std::move(cards_[size_t(index)]);
    cards_.erase(cards_.begin() + index);
    return card;
}

void Player::clearHand()
{
    cards_.clear();
}

void Player::sortHand(bool strongCardsLeft)
{
    std::sort(cards_.begin(), cards_.end(),
              [strongCardsLeft](const std::unique_ptr<Carte> &a, const std::unique_ptr<Carte> &b) {
                  // Suits ascend either way; the flag only turns the order inside a suit.
                  // Strengths 2 and 6 come out as 6, 2 when it is set.
                  if (a->suit() != b->suit())
                      return a->suit() < b->suit();
                  return strongCardsLeft ? b->strengthIndex() < a->strengthIndex()
                                         : a->strengthIndex() < b->strengthIndex();
              });
}
