#pragma once

#include <QString>
#include <QVariantMap>

// Texts and symbols of bid codes (0 none, 1-9 = 80..160, 10 capot,
// 11 générale, 12 coinche, 13 surcoinche, 14 passe, 20 prendre) and of suit
// or contract codes (3-6 suits, 7 tout atout, 8 sans atout).
namespace bidtext {

namespace code {
constexpr int None = 0;
constexpr int Capot = 10;
constexpr int Generale = 11;
constexpr int Coinche = 12;
constexpr int Surcoinche = 13;
constexpr int Passe = 14;
constexpr int Prendre = 20;
} // namespace code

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
