/*
 * Maps bid and suit codes to the texts and icons the views show, from the arguments alone and with
 * no state. Point bids share one formula; the three bid functions differ in how they treat the
 * special codes and the codes they do not list.
 */
#include "BidTexts.h"

#include "Carte.h"

namespace bidtext {

namespace {
bool isPointBid(int bidCode)
{
    return bidCode >= code::First && bidCode <= code::Last;
}

// Code 1 gives 80 and code 9 gives 80 + 10 * 8 = 160. Call it only after isPointBid(): code 0
// would give 70, which is no bid.
QString pointsOf(int bidCode)
{
    return QString::number(80 + 10 * (bidCode - 1));
}
} // namespace

// Coinche, surcoinche and prendre have no case of their own and read as "?".
QString lastBidText(int bidCode)
{
    if (isPointBid(bidCode))
        return pointsOf(bidCode);
    switch (bidCode) {
    case code::None:
        return QStringLiteral("Aucune annonce");
    case code::Capot:
        return QStringLiteral("Capot");
    case code::Generale:
        return QStringLiteral("Générale");
    case code::Passe:
        return QStringLiteral("Passe");
    default:
        return QStringLiteral("?");
    }
}

// Differs from lastBidText() in leaving the plate blank when there is no bid.
QString liveSeatText(int bidCode, bool beloteMode)
{
    if (isPointBid(bidCode))
        return pointsOf(bidCode);
    switch (bidCode) {
    case code::None:
        return QString();
    case code::Capot:
        return QStringLiteral("Capot");
    case code::Generale:
        // The seat plate's font has no accented capitals.
        return QStringLiteral("Generale");
    case code::Passe:
        return QStringLiteral("Passe");
    default:
        // In belote mode an unlisted code, such as prendre, leaves the plate blank instead of
        // showing a question mark.
        return beloteMode ? QString() : QStringLiteral("?");
    }
}

// Capot and générale become numbers here, where the live text names them. A pass gives an empty
// string, like no bid at all.
QString restoredSeatText(int bidCode)
{
    if (isPointBid(bidCode))
        return pointsOf(bidCode);
    if (bidCode == code::Capot)
        return QStringLiteral("250");
    if (bidCode == code::Generale)
        return QStringLiteral("500");
    return QString();
}

// Tout atout and sans atout have no text here and give an empty string, although suitSymbol()
// knows them.
QString suitText(int suitCode)
{
    switch (suitCode) {
    case suit::Coeur:
        return QStringLiteral("♥ Cœur");
    case suit::Trefle:
        return QStringLiteral("♣ Trèfle");
    case suit::Carreau:
        return QStringLiteral("♦ Carreau");
    case suit::Pique:
        return QStringLiteral("♠ Pique");
    default:
        return QString();
    }
}

// The result is of two kinds, an image URL for a suit and plain letters for a contract, so whoever
// shows it must tell them apart.
QString suitSymbol(int suitCode)
{
    switch (suitCode) {
    case suit::Coeur:
        return QStringLiteral("qrc:/resources/icons/heart.svg");
    case suit::Trefle:
        return QStringLiteral("qrc:/resources/icons/clover.svg");
    case suit::Carreau:
        return QStringLiteral("qrc:/resources/icons/diamond.svg");
    case suit::Pique:
        return QStringLiteral("qrc:/resources/icons/spade.svg");
    case suit::ToutAtout:
        return QStringLiteral("TA");
    case suit::SansAtout:
        return QStringLiteral("SA");
    default:
        return QString();
    }
}

bool isRedSuit(int suitCode)
{
    return suitCode == suit::Coeur || suitCode == suit::Carreau;
}

QVariantMap seatBid(const QString &bidText, const QString &symbol, bool isRed)
{
    return {
        {QStringLiteral("bidValue"), bidText},
        {QStringLiteral("suitSymbol"), symbol},
        {QStringLiteral("isRed"), isRed},
    };
}

// Carries the same three keys as a real bid, so clearing a seat leaves no key missing.
QVariantMap emptySeatBid()
{
    return seatBid(QString(), QString(), false);
}

} // namespace bidtext
