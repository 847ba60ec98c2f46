/*
 * Translates short (suit, value) pairs into the JSON the model takes in, and reads hands back as
 * the same pairs through the item roles. A Table puts a GameModel on its own hand-driven clock and
 * restores a game into it. Its methods then feed the model as a server would, through
 * updateGameState and receivePlayerAction.
 */
#include "GameFixture.h"

#include <QVariant>

namespace fixture {

QJsonObject card(int suit, int value)
{
    return {{"value", value}, {"suit", suit}};
}

QJsonArray cards(const QList<CardCode> &codes)
{
    QJsonArray array;
    for (const CardCode &code : codes)
        array.append(card(code.first, code.second));
    return array;
}

// Entries come out in rising seat order: mySeat 2 gives seats 0, 1 and 3.
QJsonArray opponents(int mySeat, int cardCount)
{
    QJsonArray array;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == mySeat)
            continue;
        array.append(QJsonObject{{"position", seat},
                                 {"name", QStringLiteral("Seat %1").arg(seat)},
                                 {"avatar", QStringLiteral("avataaars%1.svg").arg(seat + 2)},
                                 {"banner", QStringLiteral("ach%1|gold").arg(seat)},
                                 {"cardCount", cardCount}});
    }
    return array;
}

QList<CardCode> rows(const HandModel *hand)
{
    QList<CardCode> result;
    for (int row = 0; row < hand->rowCount(); ++row) {
        const QModelIndex index = hand->index(row);
        result.append({hand->data(index, HandModel::SuitRole).toInt(),
                       hand->data(index, HandModel::ValueRole).toInt()});
    }
    return result;
}

// Seats run from 0 to 3. Another number gives null, which rows would dereference, so pass a valid
// seat.
HandModel *handOf(GameModel &model, int seat)
{
    switch (seat) {
    case 0: return model.player0Hand();
    case 1: return model.player1Hand();
    case 2: return model.player2Hand();
    case 3: return model.player3Hand();
    }
    return nullptr;
}

// The clock member is declared before model, so it exists when its address is taken here and is
// destroyed after the model.
Table::Table(int mySeat, const QList<CardCode> &hand, int othersCardCount)
    : model(std::make_unique<GameModel>(nullptr, &clock))
{
    model->initOnlineGame(mySeat, cards(hand), opponents(mySeat, othersCardCount),
                          QStringLiteral("Moi"), true);
}

void Table::startTrickPlay(int currentPlayer)
{
    model->updateGameState({{"biddingPhase", false}, {"currentPlayer", currentPlayer}});
}

void Table::serverPlays(int seat, int suit, int value)
{
    model->receivePlayerAction(seat, QStringLiteral("playCard"),
                               QVariant::fromValue(QJsonObject{{"value", value}, {"suit", suit}}));
}

HandModel *Table::localHand()
{
    return handOf(*model, model->myPosition());
}

} // namespace fixture
