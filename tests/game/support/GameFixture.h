#pragma once

#include "GameModel.h"
#include "HandModel.h"
#include "ManualScheduler.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPair>

#include <memory>

// Cards are written (suit, value): 3 cœur, 4 trèfle, 5 carreau, 6 pique;
// 11 valet, 12 dame, 13 roi, 14 as.
using CardCode = QPair<int, int>;

namespace fixture {

QJsonObject card(int suit, int value);
QJsonArray cards(const QList<CardCode> &codes);
// The three seats other than mySeat, named "Seat N", holding cardCount cards.
QJsonArray opponents(int mySeat, int cardCount = 0);
// (suit, value) of every row of a list, in row order.
QList<CardCode> rows(const HandModel *hand);
HandModel *handOf(GameModel &model, int seat);

// A model on a manual clock, its game restored as by a reconnection: no
// timer pending, auction open, the local hand exactly as given.
struct Table
{
    ManualScheduler clock;
    std::unique_ptr<GameModel> model;

    explicit Table(int mySeat = 0, const QList<CardCode> &hand = {}, int othersCardCount = 0);
    // Closes the auction with the local player (or another seat) to play.
    void startTrickPlay(int currentPlayer);
    void serverPlays(int seat, int suit, int value);
    HandModel *localHand();
};

} // namespace fixture
