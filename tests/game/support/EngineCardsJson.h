#pragma once
// Engine cards as the wire writes them, for tests that stream a real engine
// game into the client's code.
#include <coinche/card.h>

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject cardJson(coinche::Card card)
{
    return {{"value", coinche::wireRankOf(card)}, {"suit", coinche::wireSuitOf(card)}};
}

inline QJsonArray cardsJson(coinche::CardSet cards)
{
    QJsonArray array;
    while (cards)
        array.append(cardJson(coinche::popLowest(cards)));
    return array;
}
