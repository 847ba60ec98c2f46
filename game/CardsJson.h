#pragma once

#include "Carte.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// A card on the wire is {"value": rank, "suit": suit}; missing or mistyped
// members read as 0.
Carte cardFromJson(const QJsonObject &card);
QList<Carte> cardsFromJson(const QJsonArray &cards);
