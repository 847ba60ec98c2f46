#include "Player.h"

#include <algorithm>

Player::Player(const QString &name, int position)
    : m_name(name)
    , m_position(position)
{
}

QList<Carte *> Player::cards() const
{
    QList<Carte *> snapshot;
    snapshot.reserve(qsizetype(m_cards.size()));
    for (const auto &card : m_cards)
        snapshot.append(card.get());
    return snapshot;
}

Carte *Player::cardAt(int index) const
{
    if (index < 0 || index >= cardCount())
        return nullptr;
    return m_cards[size_t(index)].get();
}

void Player::addCard(std::unique_ptr<Carte> card)
{
    if (card)
        m_cards.push_back(std::move(card));
}

std::unique_ptr<Carte> Player::removeCard(int index)
{
    if (index < 0 || index >= cardCount())
        return nullptr;
    auto card = std::move(m_cards[size_t(index)]);
    m_cards.erase(m_cards.begin() + index);
    return card;
}

void Player::clearHand()
{
    m_cards.clear();
}

void Player::sortHand(bool strongCardsLeft)
{
    std::sort(m_cards.begin(), m_cards.end(),
              [strongCardsLeft](const std::unique_ptr<Carte> &a, const std::unique_ptr<Carte> &b) {
                  if (a->suit() != b->suit())
                      return a->suit() < b->suit();
                  return strongCardsLeft ? b->strengthIndex() < a->strengthIndex()
                                         : a->strengthIndex() < b->strengthIndex();
              });
}
