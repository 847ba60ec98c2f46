/*
 * Records a game step by step and turns the record into JSON. Bids, cards played and trick ends of
 * all deals go into three flat arrays; a deal keeps only the index where its share of each begins,
 * and its share ends where the next deal's begins. A deal is opened by dealt, and steps reported
 * while none is open are dropped. The JSON can be asked for at any moment, even in mid-trick.
 */
#include "GameArchiveLog.h"

#include "CardJson.h"

using namespace coinche;

void GameArchiveLog::dealt(const Game& game)
{
    // A deal still open here was cut short. It has to be closed before the new one is pushed,
    // because closing marks the last entry of deals_.
    if (open_) closeOpenDeal(false);
    open_ = true;
    Deal deal;
    deal.number = game.mancheNumber();
    deal.dealNumber = game.dealNumber();
    deal.dealer = game.dealer();
    deal.firstSeat = game.firstPlayer();
    for (int s = 0; s < kSeatCount; ++s) deal.hands[s] = game.hand(s);
    if (mode_ == Mode::Belote && game.turnedCard()) deal.turned = *game.turnedCard();
    deal.firstBid = uint32_t(bids_.size());
    deal.firstPlay = uint32_t(plays_.size());
    deal.firstTrick = uint32_t(tricks_.size());
    deals_.push_back(deal);
    trickLeader_ = game.firstPlayer();
    trickStart_ = plays_.size();
}

void GameArchiveLog::bid(int seat, int code, int suit)
{
    // Each value is kept in eight bits, so anything outside 0 to 255 would be stored truncated.
    if (open_) bids_.push_back({uint8_t(seat), uint8_t(code), uint8_t(suit)});
}

void GameArchiveLog::redealt()
{
    // Counts as finished but stays unscored, so its JSON has neither contract nor score.
    closeOpenDeal(true);
}

void GameArchiveLog::completed(const Game& game)
{
    if (!open_) return;
    Deal& deal = deals_.back();
    // Replaces the hands noted by dealt with those the game holds now.
    for (int s = 0; s < kSeatCount; ++s) deal.hands[s] = game.hand(s);
    deal.taker = game.contract().taker;
}

void GameArchiveLog::played(int seat, Card card)
{
    if (!open_) return;
    // No card since the last trick ended: this one opens a trick, and its seat overrides the
    // leader assumed by dealt or trickWon.
    if (plays_.size() == trickStart_) trickLeader_ = seat;
    plays_.push_back({uint8_t(seat), card});
}

void GameArchiveLog::trickWon(int winner, int points)
{
    if (!open_) return;
    // The end is one past the trick's last card: with four cards a trick, the first deal's tricks
    // end at 4, 8, 12.
    tricks_.push_back({uint32_t(plays_.size()), int8_t(trickLeader_), int8_t(winner), int16_t(points)});
    trickStart_ = plays_.size();
    trickLeader_ = winner;
}

void GameArchiveLog::beloteAnnounced(int seat)
{
    if (open_) deals_.back().belote = seat;
}

void GameArchiveLog::mancheEnded(const Game& game)
{
    if (!open_) return;
    Deal& deal = deals_.back();
    const Contract contract = game.contract();
    deal.scored = true;
    deal.contractSeat = contract.taker;
    deal.contractCode = contract.code;
    deal.contractSuit = wireTrump(contract.trump);
    // The higher level is tested first: surcoincher 3 gives 2 whatever coincher holds; coincher 1
    // with surcoincher -1 gives 1.
    deal.coincheLevel = contract.surcoincher >= 0 ? 2 : contract.coincher >= 0 ? 1 : 0;
    deal.score[0] = game.lastManche().score[0];
    deal.score[1] = game.lastManche().score[1];
    closeOpenDeal(true);
}

void GameArchiveLog::closeOpenDeal(bool finished)
{
    if (!open_) return;
    deals_.back().finished = finished;
    open_ = false;
}

QJsonObject GameArchiveLog::dealJson(size_t index) const
{
    const Deal& deal = deals_[index];
    const bool last = index + 1 == deals_.size();
    // If two deals start at bids 0 and 5 and nine are stored, the first owns 0 to 4 and the second
    // 5 to 8. The last deal has no successor, so it runs to the end of the array.
    const size_t bidEnd = last ? bids_.size() : deals_[index + 1].firstBid;
    const size_t playEnd = last ? plays_.size() : deals_[index + 1].firstPlay;
    const size_t trickEnd = last ? tricks_.size() : deals_[index + 1].firstTrick;

    QJsonArray hands;
    for (const CardSet hand : deal.hands) hands.append(cardsJson(hand));
    QJsonObject manche{{"number", deal.number},
                       {"dealNumber", qint64(deal.dealNumber)},
                       {"dealer", deal.dealer},
                       {"firstSeat", deal.firstSeat},
                       {"hands", hands}};
    // A negative card or taker means there is none, and the key is left out.
    if (deal.turned >= 0) manche["turned"] = cardJson(Card(deal.turned));
    if (deal.taker >= 0) manche["taker"] = deal.taker;

    QJsonArray bids;
    for (size_t i = deal.firstBid; i < bidEnd; ++i) {
        const BidStep& b = bids_[i];
        const int code = b.code;
        const bool carriesSuit = code != bidcode::Passe && code != bidcode::None && code != bidcode::Coinche &&
                                 code != bidcode::Surcoinche;
        // As "bidMade" carries it: the belote pass as 0.
        const int wireCode = mode_ == Mode::Belote && code == bidcode::Passe ? bidcode::None : code;
        bids.append(QJsonObject{{"seat", b.seat}, {"bidValue", wireCode}, {"suit", carriesSuit ? int(b.suit) : 0}});
    }
    manche["bids"] = bids;

    auto cardsOf = [this](size_t from, size_t to) {
        QJsonArray cards;
        for (size_t i = from; i < to; ++i) {
            QJsonObject entry = cardJson(plays_[i].card);
            entry.insert(QStringLiteral("seat"), plays_[i].seat);
            cards.append(entry);
        }
        return cards;
    };
    QJsonArray tricks;
    size_t start = deal.firstPlay;
    for (size_t t = deal.firstTrick; t < trickEnd; ++t) {
        const TrickEnd& trick = tricks_[t];
        tricks.append(QJsonObject{{"leader", trick.leader},
                                  {"cards", cardsOf(start, trick.endPlay)},
                                  {"winner", trick.winner},
                                  {"points", trick.points}});
        // Tricks store no start of their own: each begins where the one before ended, so they must
        // be walked in order.
        start = trick.endPlay;
    }
    // A trick in progress when the game stopped: its cards so far.
    if (start < playEnd)
        tricks.append(QJsonObject{{"leader", plays_[start].seat}, {"cards", cardsOf(start, playEnd)}, {"winner", -1}, {"points", 0}});
    manche["tricks"] = tricks;

    if (deal.scored) {
        manche["contract"] = QJsonObject{{"seat", deal.contractSeat},
                                         {"bidValue", deal.contractCode},
                                         {"suit", deal.contractSuit},
                                         {"coinche", deal.coincheLevel}};
        manche["score"] = QJsonArray{deal.score[0], deal.score[1]};
    }
    manche["belote"] = deal.belote;
    manche["coach"] = QJsonArray{};
    // The last deal reads as unfinished while it is open, whatever its flag says. The key is
    // written only when false, so a reader takes its absence as finished.
    const bool finished = deal.finished && !(last && open_);
    if (!finished) manche["finished"] = false;
    return manche;
}

QJsonArray GameArchiveLog::manches() const
{
    QJsonArray manches;
    for (size_t i = 0; i < deals_.size(); ++i) manches.append(dealJson(i));
    return manches;
}
