/*
 * Builds cards from wire objects, keeping their order and number: an array entry that is not an
 * object still yields a card of suit 0 and value 0.
 */
#include "CardsJson.h"

#include "JsonFields.h"

using namespace Qt::StringLiterals;

Carte cardFromJson(const QJsonObject &card)
{
    return Carte(jsonfield::readInt(card, "suit"_L1), jsonfield::readInt(card, "value"_L1));
}

QList<Carte> cardsFromJson(const QJsonArray &cards)
{
    QList<Carte> result;
    result.reserve(cards.size());
    for (const QJsonValue &card : cards)
        result.append(cardFromJson(card.toObject()));
    return result;
}
