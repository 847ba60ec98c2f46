#pragma once

#include <QString>
#include <QVariantMap>

#include "coinche/wire_codes.h"

// Texts and symbols of bid codes (0 none, 1-9 = 80..160, 10 capot,
// 11 générale, 12 coinche, 13 surcoinche, 14 passe, 20 prendre) and of suit
// or contract codes (3-6 suits, 7 tout atout, 8 sans atout).
namespace bidtext {

namespace code = coinche::wire::bid;

// The standing bid as the auction panel names it.
QString lastBidText(int bidCode);
// What a seat's plate shows for a bid announced during the auction.
QString liveSeatText(int bidCode, bool beloteMode);
// What a seat's plate shows for a standing bid restored after a reconnection:
// the contract's value in points.
QString restoredSeatText(int bidCode);

QString suitText(int suitCode);
// An icon URL for a suit, "TA" / "SA" for the contracts, empty otherwise.
QString suitSymbol(int suitCode);
bool isRedSuit(int suitCode);

QVariantMap emptySeatBid();
QVariantMap seatBid(const QString &bidText, const QString &symbol, bool isRed);

} // namespace bidtext
