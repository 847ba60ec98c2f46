#pragma once
// A card as the wire carries it, {"value": rank, "suit": suit}, and a set of
// cards as an array of those, lowest first. Messages, kept game records and
// the coach's entries all write cards this way.
#include <coinche/card.h>
#include <coinche/wire_messages.h>

#include <QJsonArray>
#include <QJsonObject>

inline QJsonObject cardJson(coinche::Card card)
{
    return {{QLatin1String(coinche::wire::key::value), coinche::wireRankOf(card)},
            {QLatin1String(coinche::wire::key::suit), coinche::wireSuitOf(card)}};
}

inline QJsonArray cardsJson(coinche::CardSet cards)
{
    QJsonArray array;
    while (cards) array.append(cardJson(coinche::popLowest(cards)));
    return array;
}
