#pragma once

#include "Carte.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

// One seat: the pseudo received at game start, the hand in display order and
// the seat number. The record owns its cards.
class Player
{
public:
    Player(const QString &name, int position);

    const QString &name() const { return name_; }
    int position() const { return position_; }

    // The cards in display order; valid until the hand next changes.
    QList<Carte *> cards() const;
    int cardCount() const { return int(cards_.size()); }
    Carte *cardAt(int index) const;

    void addCard(std::unique_ptr<Carte> card);
    // Hands the card over; an index out of range hands over nothing.
    std::unique_ptr<Carte> removeCard(int index);
    void clearHand();

    // Groups by suit (3 to 6) and orders each suit by strength, strongest
    // first when strongCardsLeft is set.
    void sortHand(bool strongCardsLeft);

private:
    QString name_;
    std::vector<std::unique_ptr<Carte>> cards_;
    int position_;
};
