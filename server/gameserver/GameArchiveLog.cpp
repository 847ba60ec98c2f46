#include "GameArchiveLog.h"

using namespace coinche;

namespace {

QJsonArray handJson(CardSet hand)
{
    QJsonArray cards;
    while (hand) cards.append(GameArchiveLog::cardJson(popLowest(hand)));
    return cards;
}

QJsonArray handsOf(const Game& game)
{
    QJsonArray hands;
    for (int s = 0; s < kSeatCount; ++s) hands.append(handJson(game.hand(s)));
    return hands;
}

} // namespace

QJsonObject GameArchiveLog::cardJson(Card card) { return {{"value", wireRankOf(card)}, {"suit", wireSuitOf(card)}}; }

void GameArchiveLog::dealt(const Game& game)
{
    if (open_) closeOpenDeal(false);
    open_ = true;
    current_ = {{"number", game.mancheNumber()},
                {"dealNumber", qint64(game.dealNumber())},
                {"dealer", game.dealer()},
                {"firstSeat", game.firstPlayer()},
                {"hands", handsOf(game)}};
    if (mode_ == Mode::Belote && game.turnedCard()) current_["turned"] = cardJson(*game.turnedCard());
    bids_ = {};
    tricks_ = {};
    trickCards_ = {};
    trickLeader_ = game.firstPlayer();
    belote_ = -1;
}

void GameArchiveLog::bid(int seat, int code, int suit)
{
    const bool carriesSuit = code != bidcode::Passe && code != bidcode::None && code != bidcode::Coinche &&
                             code != bidcode::Surcoinche;
    // As "bidMade" carries it: the belote pass as 0.
    const int wireCode = mode_ == Mode::Belote && code == bidcode::Passe ? bidcode::None : code;
    bids_.append(QJsonObject{{"seat", seat}, {"bidValue", wireCode}, {"suit", carriesSuit ? suit : 0}});
}

void GameArchiveLog::redealt()
{
    closeOpenDeal(true);
}

void GameArchiveLog::completed(const Game& game)
{
    if (!open_) return;
    current_["hands"] = handsOf(game);
    current_["taker"] = game.contract().taker;
}

void GameArchiveLog::played(int seat, Card card)
{
    if (trickCards_.isEmpty()) trickLeader_ = seat;
    QJsonObject entry = cardJson(card);
    entry.insert(QStringLiteral("seat"), seat);
    trickCards_.append(entry);
}

void GameArchiveLog::trickWon(int winner, int points)
{
    tricks_.append(QJsonObject{{"leader", trickLeader_}, {"cards", trickCards_}, {"winner", winner}, {"points", points}});
    trickCards_ = {};
    trickLeader_ = winner;
}

QJsonObject GameArchiveLog::contractJson(const Contract& contract) const
{
    const int level = contract.surcoincher >= 0 ? 2 : contract.coincher >= 0 ? 1 : 0;
    return {{"seat", contract.taker},
            {"bidValue", contract.code},
            {"suit", wireTrump(contract.trump)},
            {"coinche", level}};
}

void GameArchiveLog::mancheEnded(const Game& game)
{
    if (!open_) return;
    const MancheResult& result = game.lastManche();
    current_["contract"] = contractJson(game.contract());
    current_["score"] = QJsonArray{result.score[0], result.score[1]};
    closeOpenDeal(true);
}

void GameArchiveLog::closeOpenDeal(bool finished)
{
    if (!open_) return;
    QJsonObject manche = current_;
    manche["bids"] = bids_;
    QJsonArray tricks = tricks_;
    if (!trickCards_.isEmpty())
        tricks.append(QJsonObject{{"leader", trickLeader_}, {"cards", trickCards_}, {"winner", -1}, {"points", 0}});
    manche["tricks"] = tricks;
    manche["belote"] = belote_;
    manche["coach"] = QJsonArray{};
    if (!finished) manche["finished"] = false;
    manches_.append(manche);
    open_ = false;
}

QJsonArray GameArchiveLog::manches() const
{
    if (!open_) return manches_;
    // A game that stopped in the middle of a deal: that deal as far as it went.
    GameArchiveLog copy = *this;
    copy.closeOpenDeal(false);
    return copy.manches_;
}
