/*
 * Steps through a recorded game card by card and describes each position for display. loadRecord()
 * parses and verifies a record before it replaces the one held; from then on the view follows from
 * three numbers: the manche, the step in it and the seat looked from. The navigation methods go
 * through goTo(), which clamps the target and signals a change. The getters work hands, tricks,
 * scores and coach's entries out of the kept game at each call, so there is no derived state to
 * keep in step. Step 0 is the deal, and step n is the position after n cards.
 */
#include "GameReview.h"

#include "BidTexts.h"
#include "DealRecord.h"
#include "JsonFields.h"
#include "GameModel.h"
#include "TableState.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

Q_LOGGING_CATEGORY(lcGameReview, "coinche.review")

namespace {

namespace code = coinche::wire::bid;

QVariantMap cardMap(const gamerecord::Card &card)
{
    return {{QStringLiteral("value"), card.value}, {QStringLiteral("suit"), card.suit}};
}

QVariantMap playMap(const gamerecord::Play &play)
{
    return {{QStringLiteral("seat"), play.seat},
            {QStringLiteral("value"), play.card.value},
            {QStringLiteral("suit"), play.card.suit}};
}

// The play-th card of the manche (0 for the first led).
const gamerecord::Play &playAt(const gamerecord::Manche &manche, int play)
{
    // Holds because the parser allows fewer than four cards in the last trick only: play 9 is
    // trick 9 / 4 = 2, card 9 % 4 = 1. The play must be below playCount().
    return manche.tricks.at(play / 4).cards.at(play % 4);
}

QString localPath(const QString &pathOrUrl)
{
    const QUrl url(pathOrUrl);
    return url.isLocalFile() ? url.toLocalFile() : pathOrUrl;
}

// Whole points as whole numbers, the sampled estimates with one decimal.
QVariant number(double value)
{
    // 2.04 rounds to 2.0 and comes out as the int 2; 2.06 rounds to 2.1 and stays a double.
    const double rounded = std::round(value * 10) / 10;
    return rounded == std::trunc(rounded) ? QVariant(int(rounded)) : QVariant(rounded);
}

} // namespace

GameReview::GameReview(QObject *parent)
    : QObject(parent)
{
}

// Until both the parse and the verification have passed, only the error text is touched, so a
// refused record leaves the game shown and its position as they were.
bool GameReview::loadRecord(const QJsonObject &record, int seat)
{
    QElapsedTimer clock;
    clock.start();
    gamerecord::Parsed parsed = gamerecord::parse(record);
    if (!parsed.game) {
        qCWarning(lcGameReview) << "record refused:" << parsed.error;
        setError(parsed.error);
        return false;
    }
    const dealrecord::Verdict verdict = dealrecord::verifyGame(*parsed.game);
    qCInfo(lcGameReview).nospace() << "Partie lue et vérifiée : " << parsed.game->manches.size()
                                   << " donne(s) en " << clock.nsecsElapsed() / 1000 << " µs";
    // Every outcome other than Verified refuses the record. A mismatch gets an opening of its own;
    // the rest show the verdict's text as it is.
    if (verdict.outcome != dealrecord::Verdict::Verified) {
        qCWarning(lcGameReview) << "record refused:" << verdict.text;
        setError(verdict.outcome == dealrecord::Verdict::Mismatch
                     ? QStringLiteral("Partie refusée. %1").arg(verdict.text)
                     : verdict.text);
        return false;
    }
    record_ = record;
    game_ = std::move(parsed.game);
    verdictText_ = verdict.text;
    // A seat outside 0-3 asks for a choice: the first seat not played by a bot, or 0 when all four
    // are bots. Bots of true, false, true, false give seat 1.
    if (seat < 0 || seat > 3) {
        const auto human = std::find(game_->bots.cbegin(), game_->bots.cend(), false);
        seat = human == game_->bots.cend() ? 0 : int(human - game_->bots.cbegin());
    }
    seat_ = seat;
    // Set directly, because goTo() would send no signal if the previous game stood at the same
    // manche and step. The signals wait until all members are in place, so a listener that reads
    // back sees one consistent game.
    mancheIndex_ = 0;
    step_ = 0;
    setError(QString());
    emit recordChanged();
    emit seatChanged();
    emit positionChanged();
    return true;
}

bool GameReview::openFile(const QString &pathOrUrl, const QString &preferredName)
{
    QFile file(localPath(pathOrUrl));
    if (!file.open(QIODevice::ReadOnly)) {
        setError(QStringLiteral("Impossible d'ouvrir le fichier %1.").arg(file.fileName()));
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setError(QStringLiteral("Partie illisible : le fichier n'est pas une partie enregistrée."));
        return false;
    }
    int seat = -1;
    const QJsonObject record = document.object();
    // Runs before the record is checked, so nothing is assumed of the players. With no match, or
    // an unreadable seat, -1 goes on and loadRecord() chooses; if a name occurs twice, the later
    // player wins.
    for (const QJsonValue &player : record.value(QLatin1String("players")).toArray()) {
        const QJsonObject o = player.toObject();
        if (!preferredName.isEmpty() && o.value(QLatin1String("name")).toString() == preferredName)
            seat = jsonfield::readInt(o, QLatin1String("seat"), -1);
    }
    return loadRecord(record, seat);
}

// Writes the JSON object that was loaded, not one rebuilt from game_, so members the parser does
// not read are kept.
bool GameReview::exportFile(const QString &pathOrUrl)
{
    if (!game_) {
        setError(QStringLiteral("Aucune partie à exporter."));
        return false;
    }
    QFile file(localPath(pathOrUrl));
    // write() may only fill a buffer, so flush() is needed for a failure such as a full disk to
    // show before success is reported.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(QJsonDocument(record_).toJson(QJsonDocument::Indented)) <= 0 || !file.flush()) {
        setError(QStringLiteral("Impossible d'écrire le fichier %1.").arg(file.fileName()));
        return false;
    }
    setError(QString());
    return true;
}

QUrl GameReview::documentsFolder() const
{
    return QUrl::fromLocalFile(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString GameReview::suggestedFileName() const
{
    // "2027-01-04T02:10:00Z" -> "partie-2027-01-04-0210.json"
    const QString at = finishedAt();
    // Sixteen characters reach the end of the minutes, the last part used. A text that is shorter
    // or has no T after the date falls back to the plain name.
    if (at.size() >= 16 && at.at(10) == QLatin1Char('T'))
        return QStringLiteral("partie-%1-%2%3.json").arg(at.left(10), at.mid(11, 2), at.mid(14, 2));
    return QStringLiteral("partie.json");
}

// An empty text clears the message. Repeating the same error sends no second signal.
void GameReview::setError(const QString &text)
{
    if (errorText_ == text)
        return;
    errorText_ = text;
    emit errorTextChanged();
}

// --- Position -----------------------------------------------------------------

void GameReview::goTo(int mancheIndex, int step)
{
    if (!game_)
        return;
    // The manche is clamped first because the limit for the step is read from it. Callers count on
    // the clamping: they pass INT_MAX for the end of a manche, or an index one past either end of
    // the list.
    mancheIndex = std::clamp(mancheIndex, 0, mancheCount() - 1);
    step = std::clamp(step, 0, game_->manches.at(mancheIndex).playCount());
    if (mancheIndex == mancheIndex_ && step == step_)
        return;
    mancheIndex_ = mancheIndex;
    step_ = step;
    emit positionChanged();
}

// Over the end of a manche into the next one's deal, and back.
void GameReview::next()
{
    // A manche without plays has a stepCount() of 0, so its deal is its only position and the next
    // call moves on to the following manche.
    if (step_ < stepCount())
        goTo(mancheIndex_, step_ + 1);
    else if (mancheIndex_ + 1 < mancheCount())
        goTo(mancheIndex_ + 1, 0);
}

void GameReview::previous()
{
    // goTo() cuts INT_MAX down to the earlier manche's playCount(), so going back from a deal
    // lands on the position that next() left.
    if (step_ > 0)
        goTo(mancheIndex_, step_ - 1);
    else if (mancheIndex_ > 0)
        goTo(mancheIndex_ - 1, INT_MAX);
}

void GameReview::first()
{
    goTo(mancheIndex_, 0);
}

void GameReview::last()
{
    goTo(mancheIndex_, INT_MAX);
}

void GameReview::nextManche()
{
    // On the last manche the index is clamped back to the same one, so this returns to its own
    // deal.
    goTo(mancheIndex_ + 1, 0);
}

void GameReview::previousManche()
{
    goTo(mancheIndex_ - 1, 0);
}

int GameReview::sideOf(int seat, bool antiClockwise) const
{
    // The mask folds any number into a seat, 4 to 0 and -1 to 3, so callers may pass seat + 1
    // without wrapping it.
    return TableState::sideOf(seat & 3, seat_, antiClockwise);
}

QString GameReview::cardName(int value, int suit) const
{
    return dealrecord::cardWithArticle(value, suit);
}

void GameReview::setSeat(int seat)
{
    // A seat out of range is ignored here, whereas loadRecord() would pick one. The manche and
    // step do not move, yet seatPlays(), the summaries and sideOf() answer differently for another
    // seat, hence both signals.
    if (seat < 0 || seat > 3 || seat == seat_)
        return;
    seat_ = seat;
    emit seatChanged();
    emit positionChanged();
}

// Null while no game is held. The index needs no check: loadRecord() starts it at 0, goTo() clamps
// it, and the parser refuses a game without manches. The pointer leads into game_, so it must not
// be kept across a loadRecord().
const gamerecord::Manche *GameReview::manche() const
{
    return game_ ? &game_->manches.at(mancheIndex_) : nullptr;
}

int GameReview::stepCount() const
{
    const auto *m = manche();
    return m ? m->playCount() : 0;
}

// --- What the position shows -----------------------------------------------------

QStringList GameReview::playerNames() const
{
    QStringList names;
    if (game_) {
        for (const QString &name : game_->names)
            names.append(name);
    }
    return names;
}

// The totals as the record states them, whatever the position; gameScore() is the one added up
// from the manches.
QVariantList GameReview::finalScores() const
{
    return game_ ? QVariantList{game_->finalScores[0], game_->finalScores[1]} : QVariantList{};
}

int GameReview::mancheNumber() const
{
    const auto *m = manche();
    return m ? m->number : 0;
}

int GameReview::dealer() const
{
    const auto *m = manche();
    // 0 is a real seat, so the absence of a game has to be -1.
    return m ? m->dealer : -1;
}

// Starts from the deal and takes away the first step_ plays, so stepping back needs no undo. The
// result has one list per seat, in seat order, even when a hand is empty.
QVariantList GameReview::hands() const
{
    const auto *m = manche();
    if (!m)
        return {};
    std::array<QList<gamerecord::Card>, 4> left = m->hands;
    for (int play = 0; play < step_; ++play) {
        const gamerecord::Play &p = playAt(*m, play);
        left[p.seat].removeOne(p.card);
    }
    QVariantList hands;
    for (QList<gamerecord::Card> &hand : left) {
        // Suits apart, the strongest first.
        std::sort(hand.begin(), hand.end(), [](const gamerecord::Card &a, const gamerecord::Card &b) {
            return a.suit != b.suit ? a.suit < b.suit : a.value > b.value;
        });
        QVariantList cards;
        for (const gamerecord::Card &card : hand)
            cards.append(cardMap(card));
        // The QVariant wrapper makes the hand a single element. Appending the bare list would add
        // its cards one by one and lose the division by seat.
        hands.append(QVariant(cards));
    }
    return hands;
}

// Counts from 1, with 0 for the deal. A full trick stays current until the next lead: step 4 gives
// 3 / 4 + 1 = 1, step 5 gives 2.
int GameReview::trickNumber() const
{
    return step_ == 0 ? 0 : (step_ - 1) / 4 + 1;
}

QVariantList GameReview::trick() const
{
    const auto *m = manche();
    if (!m || step_ == 0)
        return {};
    const int trick = (step_ - 1) / 4;
    QVariantList cards;
    // Shows the trick up to the card just played: step 6 is trick index 5 / 4 = 1 with its first
    // two cards, and step 4 still shows all four of the first.
    for (int i = 0; i <= (step_ - 1) % 4; ++i)
        cards.append(playMap(m->tricks.at(trick).cards.at(i)));
    return cards;
}

int GameReview::trickWinner() const
{
    const auto *m = manche();
    // The winner shows only when a fourth card has just fallen: step 8 reads trick index 1. A
    // trick cut short never reaches a multiple of four, so it gives -1.
    if (!m || step_ == 0 || step_ % 4 != 0)
        return -1;
    return m->tricks.at(step_ / 4 - 1).winner;
}

QString GameReview::bidText(int bidValue) const
{
    // Prendre has a word of its own in belote only; in coinche that code goes on to
    // bidtext::lastBidText() with the ordinary bids.
    if (belote()) {
        if (bidValue == code::None)
            return QStringLiteral("Passe");
        if (bidValue == code::Prendre)
            return QStringLiteral("Prend");
    }
    switch (bidValue) {
    case code::Coinche: return QStringLiteral("Coinche");
    case code::Surcoinche: return QStringLiteral("Surcoinche");
    case code::None: return QStringLiteral("Passe");
    default: return bidtext::lastBidText(bidValue);
    }
}

QVariantList GameReview::bids() const
{
    const auto *m = manche();
    if (!m)
        return {};
    QVariantList bids;
    for (const gamerecord::Bid &bid : m->bids) {
        // Only these codes show their suit. For the others the record's suit is ignored, and the
        // symbol stays empty and not red.
        const bool named = (bid.bidValue >= code::First && bid.bidValue <= code::Generale)
                           || bid.bidValue == code::Prendre;
        bids.append(QVariantMap{{QStringLiteral("seat"), bid.seat},
                                {QStringLiteral("text"), bidText(bid.bidValue)},
                                {QStringLiteral("symbol"), named ? bidtext::suitSymbol(bid.suit) : QString()},
                                {QStringLiteral("red"), named && bidtext::isRedSuit(bid.suit)}});
    }
    return bids;
}

QVariantMap GameReview::contract() const
{
    const auto *m = manche();
    if (!m || !m->contract)
        return {};
    const gamerecord::Bid &bid = *m->contract;
    // These are narrow UTF-8 literals, which is why the accent goes through fromUtf8() below.
    static const char *const doubled[] = {"", "coinché", "surcoinché"};
    const QString suitName = bid.suit == coinche::wire::suit::ToutAtout ? QStringLiteral("tout atout")
                             : bid.suit == coinche::wire::suit::SansAtout ? QStringLiteral("sans atout")
                                                                          : bidtext::suitText(bid.suit);
    // The text is empty for Prendre, so such a contract is described by its seat and suit alone.
    return {{QStringLiteral("seat"), bid.seat},
            {QStringLiteral("suitText"), suitName},
            {QStringLiteral("text"), bid.bidValue == code::Prendre ? QString() : bidtext::lastBidText(bid.bidValue)},
            {QStringLiteral("symbol"), bidtext::suitSymbol(bid.suit)},
            {QStringLiteral("red"), bidtext::isRedSuit(bid.suit)},
            {QStringLiteral("coinche"), QString::fromUtf8(doubled[m->coinche])}};
}

QVariantMap GameReview::turned() const
{
    const auto *m = manche();
    return m && m->turned ? cardMap(*m->turned) : QVariantMap();
}

QVariantList GameReview::trickPoints() const
{
    const auto *m = manche();
    int points[2] = {0, 0};
    if (m) {
        // Only full tricks count: at step 10 two are added, and the open trick's points wait for
        // its fourth card. winner & 1 puts seats 0 and 2 on one side, 1 and 3 on the other.
        for (int t = 0; t < step_ / 4; ++t)
            points[m->tricks.at(t).winner & 1] += m->tricks.at(t).points;
    }
    return {points[0], points[1]};
}

// The score of the whole manche at any step; trickPoints() gives the running count.
QVariantList GameReview::mancheScore() const
{
    const auto *m = manche();
    return m ? QVariantList{m->score[0], m->score[1]} : QVariantList{0, 0};
}

QVariantList GameReview::gameScore() const
{
    int score[2] = {0, 0};
    if (game_) {
        // A manche's score joins the total once its last card is down. With scores of 100-62 and
        // 90-72, the middle of the second manche shows 100-62 and its last step 190-134. Partway
        // through the first, through is -1 and the loop does not run; a manche without plays
        // counts from its deal.
        const int through = step_ == stepCount() ? mancheIndex_ : mancheIndex_ - 1;
        for (int i = 0; i <= through; ++i) {
            score[0] += game_->manches.at(i).score[0];
            score[1] += game_->manches.at(i).score[1];
        }
    }
    return {score[0], score[1]};
}

// Null means that the card was not analysed. Trick and index both count from 0, unlike
// trickNumber().
const gamerecord::CoachEntry *GameReview::coachFor(const gamerecord::Manche &manche, int trick, int index) const
{
    for (const gamerecord::CoachEntry &entry : manche.coach) {
        if (entry.trick == trick && entry.index == index)
            return &entry;
    }
    return nullptr;
}

QVariantMap GameReview::coachEntry() const
{
    const auto *m = manche();
    if (!m || step_ == 0)
        return {};
    // The entry belongs to the card just played, hence step_ - 1: step 7 looks up trick 1, index
    // 2.
    const gamerecord::CoachEntry *entry = coachFor(*m, (step_ - 1) / 4, (step_ - 1) % 4);
    if (!entry)
        return {};
    // The values are rounded for display, but marked compares the loss as stored, as seatPlays()
    // and summaryOf() do, so the three agree on what is marked.
    QVariantMap map{{QStringLiteral("seat"), entry->seat},
                    {QStringLiteral("trick"), entry->trick},
                    {QStringLiteral("index"), entry->index},
                    {QStringLiteral("played"), cardMap(entry->played)},
                    {QStringLiteral("best"), cardMap(entry->best)},
                    {QStringLiteral("playedText"), cardName(entry->played.value, entry->played.suit)},
                    {QStringLiteral("bestText"), cardName(entry->best.value, entry->best.suit)},
                    {QStringLiteral("playedValue"), number(entry->playedValue)},
                    {QStringLiteral("bestValue"), number(entry->bestValue)},
                    {QStringLiteral("loss"), number(entry->loss)},
                    {QStringLiteral("marked"), entry->loss >= MarkedLoss},
                    {QStringLiteral("note"), entry->note}};
    // Without an estimate the key is absent, so its presence is what a reader of the map has to
    // test.
    if (entry->hasEstimate) {
        map.insert(QStringLiteral("estimate"),
                   QVariantMap{{QStringLiteral("played"), number(entry->estimatePlayed)},
                               {QStringLiteral("best"), cardMap(entry->estimateBest)},
                               {QStringLiteral("bestText"),
                                cardName(entry->estimateBest.value, entry->estimateBest.suit)},
                               {QStringLiteral("bestValue"), number(entry->estimateBestValue)},
                               {QStringLiteral("loss"), number(entry->estimateLoss)}});
    }
    return map;
}

QVariantList GameReview::seatPlays() const
{
    const auto *m = manche();
    if (!m)
        return {};
    QVariantList plays;
    for (int play = 0; play < m->playCount(); ++play) {
        const gamerecord::Play &p = playAt(*m, play);
        if (p.seat != seat_)
            continue;
        const gamerecord::CoachEntry *entry = coachFor(*m, play / 4, play % 4);
        // The step is play + 1, so passing it to goTo() shows the table with this card just
        // played, where coachEntry() finds the same entry. A card that was not analysed also has a
        // loss of 0; only analysed tells the two apart.
        plays.append(QVariantMap{{QStringLiteral("step"), play + 1},
                                 {QStringLiteral("value"), p.card.value},
                                 {QStringLiteral("suit"), p.card.suit},
                                 {QStringLiteral("analysed"), entry != nullptr},
                                 {QStringLiteral("loss"), entry ? number(entry->loss) : QVariant(0)},
                                 {QStringLiteral("marked"), entry && entry->loss >= MarkedLoss}});
    }
    return plays;
}

QVariantMap GameReview::summaryOf(const gamerecord::Manche &manche) const
{
    double loss = 0;
    int marked = 0;
    for (const gamerecord::CoachEntry &entry : manche.coach) {
        if (entry.seat != seat_)
            continue;
        // Summed unrounded and rounded once at the end: three losses of 0.04 show as 0.1, where
        // rounding each first would give 0.
        loss += entry.loss;
        if (entry.loss >= MarkedLoss)
            ++marked;
    }
    // analysed is true as soon as the manche has an entry for any seat, so a loss of 0 may also
    // mean that seat_ has no entries.
    return {{QStringLiteral("number"), manche.number},
            {QStringLiteral("analysed"), !manche.coach.isEmpty()},
            {QStringLiteral("loss"), number(loss)},
            {QStringLiteral("marked"), marked}};
}

QVariantMap GameReview::mancheSummary() const
{
    const auto *m = manche();
    return m ? summaryOf(*m) : QVariantMap();
}

// One summary per manche in playing order, for the seat now looked from and whatever the position.
QVariantList GameReview::summaries() const
{
    QVariantList list;
    if (game_) {
        for (const gamerecord::Manche &m : game_->manches)
            list.append(summaryOf(m));
    }
    return list;
}
