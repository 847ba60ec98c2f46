// The review of a kept game: records made by playing the real rules engine
// on deals derived from a known seed (so their deals check), with the
// coach's entries set by hand; the review steps through them card by card,
// over trick and manche boundaries, and shows what was played; a record
// with one card changed, or that does not hang together, is refused; the
// record goes to a file and comes back, and the command-line verifier
// reads it too.
#include "GameReview.h"
#include "DealRecord.h"
#include "EngineCardsJson.h"

#include <coinche/fair_deal.h>
#include <coinche/game.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace coinche;

namespace {

// What the coach says of the n-th card of a manche: every seventh card
// from the fourth costs 20 points (marked), the others 0 to 2.
double lossOf(int play) { return play % 7 == 3 ? 20 : play % 3; }

// A game played with the real engine on derived deals, and its record.
struct PlayedGame {
    // Fixed, so that every run deals the same cards. The result of fromHex is dereferenced
    // unchecked, so the literal must stay valid hex of the full length.
    fair::Bytes32 seed = *fair::fromHex("0c1f0c2d3b4a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // The same strings go into the deal key and into the record's shuffleContributions; a reader
    // of the record can only derive the decks again if both agree.
    fair::Contributions contributions{"5eed", "", "a1", ""};
    // Per manche entry of the record, every card in play order.
    QList<QList<QPair<int, Card>>> plays;
    // Filled by the last statement of play(). Tests that need a damaged record change a copy, or
    // compare against this one.
    QJsonObject record;

    // `manches` played deals; the first deal is passed out first (a redeal).
    void play(Mode mode, int manches)
    {
        const bool belote = mode == Mode::Belote;
        // Derived once and captured by value below, so each deck depends on the key and the deal
        // number alone.
        const fair::Bytes32 key = fair::dealKey(seed, contributions);
        Game game(mode, [key](uint32_t n) { return fair::derivedDeck(key, n); }, 1);
        // Far above what a few manches can score, so the game is not won before the requested
        // number has been played and nextManche() keeps being accepted.
        game.setTargetScore(100000);
        const int pass = belote ? bidcode::None : bidcode::Passe;
        QJsonArray entries;
        int scores[2] = {0, 0};
        // `played` counts only the manches played to the end. The passed deal goes through
        // `continue` without raising it, so two manches give three entries, numbered 1, 1 and 2.
        for (int played = 0; played < manches;) {
            // True on the first pass only, as each pass that completes appends an entry.
            const bool redeal = entries.isEmpty();
            QJsonObject manche{{"number", played + 1}, {"dealNumber", int(game.dealNumber())},
                               {"dealer", game.dealer()}, {"firstSeat", game.firstPlayer()}};
            if (belote)
                manche.insert("turned", cardJson(*game.turnedCard()));
            // Taken before the bidding. The passed deal keeps these hands; a belote deal that is
            // taken gets them replaced further down.
            QJsonArray hands;
            for (int s = 0; s < 4; ++s)
                hands.append(cardsJson(game.hand(s)));
            QJsonArray bids;
            const uint32_t deal = game.dealNumber();
            // When all four pass, the engine deals again and is still bidding, so the phase alone
            // would not end the loop. The change of deal number does, before a bid of the next
            // deal lands in this entry.
            while (game.phase() == Phase::Bidding && game.dealNumber() == deal) {
                const int seat = game.currentSeat();
                Bid bid{pass, 0};
                // In a deal to be played the first seat makes one fixed bid and the others pass,
                // so that seat becomes the taker. In the passed deal nobody enters this branch.
                if (!redeal && seat == game.firstPlayer()) {
                    for (const Bid &legal : game.legalBids(seat)) {
                        if (legal.code == (belote ? bidcode::Prendre : 1)) {
                            bid = legal;
                            break;
                        }
                    }
                }
                // QCOMPARE leaves the enclosing function with a plain return when it fails, which
                // is why play() has to return void.
                QCOMPARE(game.applyBid(seat, bid.code, bid.suit), Error::None);
                bids.append(QJsonObject{{"seat", seat}, {"bidValue", bid.code}, {"suit", bid.suit}});
            }
            manche.insert("bids", bids);
            // Empty lists go in first, so the passed deal has these keys too, though no contract
            // or score. A played manche overwrites them, since insert() replaces the value of an
            // existing key.
            manche.insert("tricks", QJsonArray());
            manche.insert("coach", QJsonArray());
            manche.insert("hands", hands);
            // One list per entry, the passed deal included, so plays[m] matches manches[m] of the
            // record. The list is never cleared: call play() once per object.
            plays.append(QList<QPair<int, Card>>());
            if (redeal) {
                entries.append(manche);
                continue;
            }
            const Contract contract = game.contract();
            manche.insert("contract", QJsonObject{{"seat", contract.taker}, {"bidValue", contract.code},
                                                  {"suit", wireTrump(contract.trump)}, {"coinche", 0}});
            // In belote the hands are completed only after a seat takes, so they are read again
            // here. This must come before the first card is played, because the hands shrink from
            // then on.
            if (belote) {
                manche.insert("taker", contract.taker);
                QJsonArray completed;
                for (int s = 0; s < 4; ++s)
                    completed.append(cardsJson(game.hand(s)));
                manche.insert("hands", completed);
            }
            QJsonArray tricks;
            QJsonArray coach;
            QJsonArray trickCards;
            int leader = -1;
            int beloteSeat = -1;
            while (game.phase() == Phase::Playing) {
                // The lowest legal card is played each time. Any fixed choice would do, but it has
                // to be the same on every run, or the stored record would no longer match.
                const int seat = game.currentSeat();
                if (trickCards.isEmpty())
                    leader = seat;
                const CardSet hand = game.hand(seat);
                const Card card = lowestCard(game.legalCards(seat));
                // Number of cards already played in this manche, so the index of the coming one
                // from 0. For n = 9 the entry says trick 2, index 1.
                const int n = int(plays.last().size());
                const double loss = lossOf(n);
                // Where the play costs something, the best card must differ from the one played,
                // so that one is masked out of the hand first. With a single card left there is no
                // other, and best is the card itself.
                const Card best = loss > 0 && countOf(hand) > 1 ? highestCard(hand & ~bitOf(card)) : card;
                // The estimate carries fixed figures, unlike the values around it. Its bestValue
                // has two decimals on purpose of the check in coachAtEachStep, which expects 58.25
                // to be shown as 58.3.
                QJsonObject entry{{"seat", seat}, {"trick", n / 4}, {"index", n % 4},
                                  {"played", cardJson(card)}, {"best", cardJson(best)},
                                  {"playedValue", 60 - loss}, {"bestValue", 60}, {"loss", loss},
                                  {"estimate", QJsonObject{{"played", 55.5}, {"best", cardJson(best)},
                                                           {"bestValue", 58.25}, {"loss", 2.75}}}};
                // Of the losses given by lossOf (0, 1, 2 and 20) only 20 reaches this limit. The
                // review marks cards from the same 10 points, which coachAtEachStep checks.
                if (loss >= 10)
                    entry.insert("note", QStringLiteral("Cette carte a coûté %1 points : carte %2.").arg(loss).arg(n));
                coach.append(entry);
                QCOMPARE(game.playCard(seat, card), Error::None);
                plays.last().append({seat, card});
                trickCards.append(QJsonObject{{"seat", seat}, {"value", wireRankOf(card)}, {"suit", wireSuitOf(card)}});
                // Relies on events() holding only what the last card caused: a TrickEnd seen a
                // second time would add its trick twice.
                for (const Event &event : game.events()) {
                    if (event.kind == Event::Rebelote)
                        beloteSeat = event.seat;
                    if (event.kind == Event::TrickEnd) {
                        tricks.append(QJsonObject{{"leader", leader}, {"cards", trickCards},
                                                  {"winner", event.seat}, {"points", event.value}});
                        // Emptying the list also makes the next turn of the loop record a new
                        // leader.
                        trickCards = {};
                    }
                }
            }
            manche.insert("tricks", tricks);
            manche.insert("coach", coach);
            // The seat of the Rebelote event, or -1 if none came up in this manche.
            manche.insert("belote", beloteSeat);
            // Read before nextManche(). The sums over all manches become the record's finalScores.
            const MancheResult &result = game.lastManche();
            manche.insert("score", QJsonArray{result.score[0], result.score[1]});
            scores[0] += result.score[0];
            scores[1] += result.score[1];
            entries.append(manche);
            ++played;
            if (played < manches)
                QCOMPARE(game.nextManche(), Error::None);
        }
        QJsonArray players;
        const char *const names[] = {"Gaston", "Bot Est", "Léa", "Bot Ouest"};
        // Odd seats are bots, so 0 and 2 are the human ones. exportAndOpenAgain depends on this
        // when it checks which seat is chosen.
        for (int s = 0; s < 4; ++s)
            players.append(QJsonObject{{"seat", s}, {"name", QString::fromUtf8(names[s])}, {"bot", s % 2 == 1}});
        QJsonArray listed;
        for (const std::string &c : contributions)
            listed.append(QString::fromStdString(c));
        // The commitment is computed from the very seed stored beside it. Replacing only the seed,
        // as refusesBrokenRecords does, breaks that tie.
        record = {{"format", "coinche-game/1"}, {"id", "a1b2"}, {"mode", belote ? "belote" : "coinche"},
                  {"finishedAt", "2027-01-04T02:10:00Z"}, {"completed", true}, {"players", players},
                  {"dealCommitment", QString::fromStdString(fair::toHex(fair::commitment(seed)))},
                  {"dealSeed", QString::fromStdString(fair::toHex(seed))},
                  {"shuffleContributions", listed}, {"finalScores", QJsonArray{scores[0], scores[1]}},
                  {"manches", entries}, {"analysed", true}};
    }
};

// A card of the review's lists ({value, suit}) as an engine card.
Card cardOfMap(const QVariant &value)
{
    // Other members are ignored, so this also reads the cards of a trick, which carry a seat as
    // well. The conversion is dereferenced unchecked: the value must be a real card.
    const QVariantMap map = value.toMap();
    return *cardFromWire(map.value("value").toInt(), map.value("suit").toInt());
}

// As a set of bits the result does not depend on the order of the list, so hands can be compared
// however the review sorts them.
CardSet setOf(const QVariant &cards)
{
    CardSet set = 0;
    for (const QVariant &card : cards.toList())
        set |= bitOf(cardOfMap(card));
    return set;
}

// record["manches"][m][key] replaced through `edit`.
void editManche(QJsonObject &record, int m, const std::function<void(QJsonObject &)> &edit)
{
    // Qt's JSON accessors return copies. Each level has to be written back into the one above, or
    // the edit would be lost.
    QJsonArray manches = record["manches"].toArray();
    QJsonObject manche = manches[m].toObject();
    edit(manche);
    manches[m] = manche;
    record["manches"] = manches;
}

// Swaps a card between two seats' hands everywhere it appears (hands,
// tricks, coach): the record still hangs together, but the deal no longer
// follows the seed.
void swapCards(QJsonObject &record, int m)
{
    editManche(record, m, [](QJsonObject &manche) {
        const QJsonArray hands = manche["hands"].toArray();
        // A compact document writes members in order: "suit" then "value",
        // in hands, tricks and the coach alike.
        auto pair = [](const QJsonValue &card) {
            const QJsonObject c = card.toObject();
            return QStringLiteral("\"suit\":%1,\"value\":%2").arg(c["suit"].toInt()).arg(c["value"].toInt()).toUtf8();
        };
        // The two cards are the first of seat 0 and the first of seat 1. Being in different hands,
        // they always differ.
        const QByteArray a = pair(hands[0].toArray()[0]);
        const QByteArray b = pair(hands[1].toArray()[0]);
        QByteArray text = QJsonDocument(manche).toJson(QJsonDocument::Compact);
        // The placeholder keeps the two replacements apart. Turning a into b and then b into a
        // directly would leave a in both places.
        text.replace(a, "@A@").replace(b, a).replace("@A@", b);
        manche = QJsonDocument::fromJson(text).object();
    });
}

} // namespace

// Qt Test runs the private slots; one whose name ends in _data supplies rows, and the slot it is
// named after runs once for each. Every run plays its own game, so edits do not leak from one test
// to another.
class TestGameReview : public QObject
{
    Q_OBJECT

private slots:
    void walksEveryCardAsPlayed_data();
    void walksEveryCardAsPlayed();
    void navigation_data();
    void navigation();
    void coachAtEachStep();
    void refusesBrokenRecords_data();
    void refusesBrokenRecords();
    void unfinishedMancheEndsShort();
    void exportAndOpenAgain();
    void verifierReadsGameRecords();
    void viewTestRecordStillChecks();

private:
    // Shared by the tests that write files, and removed with the object. Two of them write a
    // broken.json; opening with WriteOnly truncates the earlier one.
    QTemporaryDir dir_;
};

// Forward from the first deal to the last card and back again: every step
// shows the hands as dealt less the cards played, the trick as far as it
// went, and the points of the tricks complete.
void TestGameReview::walksEveryCardAsPlayed_data()
{
    // The mode travels as an int, which the test data system knows without a metatype declaration,
    // and is cast back in the test.
    QTest::addColumn<int>("mode");
    QTest::newRow("coinche") << int(Mode::Coinche);
    QTest::newRow("belote") << int(Mode::Belote);
}

// Walks forward with next(), noting each position, then back with previous() over the same
// positions. The same check runs both ways, so a step reached backwards must show exactly what it
// showed forwards.
void TestGameReview::walksEveryCardAsPlayed()
{
    QFETCH(int, mode);
    PlayedGame played;
    played.play(Mode(mode), 2);
    GameReview review;
    QVERIFY2(review.loadRecord(played.record, 0), qPrintable(review.errorText()));
    // The passed deal is an entry of its own, ahead of the two played.
    QCOMPARE(review.mancheCount(), 3);
    QCOMPARE(review.belote(), mode == int(Mode::Belote));
    QVERIFY(review.verdictText().startsWith("Donnes vérifiées : les 3 donnes"));

    const QJsonArray manches = played.record["manches"].toArray();
    // Works out what the current position should show from the cards as played and from the
    // record, then compares. It reads the position from the review, so it can be called after any
    // move.
    auto check = [&] {
        const int m = review.mancheIndex();
        const int step = review.step();
        const QJsonArray dealt = manches[m].toObject()["hands"].toArray();
        const auto &plays = played.plays.at(m);
        CardSet expected[4];
        for (int s = 0; s < 4; ++s)
            expected[s] = setOf(dealt[s].toArray().toVariantList());
        // A step is the number of cards played so far: at step 5, plays 0 to 4 have left the
        // hands.
        for (int i = 0; i < step; ++i)
            expected[plays[i].first] &= ~bitOf(plays[i].second);
        const QVariantList hands = review.hands();
        QCOMPARE(hands.size(), 4);
        for (int s = 0; s < 4; ++s)
            QCOMPARE(setOf(hands[s]), expected[s]);
        const QVariantList trick = review.trick();
        // A complete trick stays on the table until the next card: step 4 shows 4 cards, step 5
        // shows 1. Step 0 is apart, as nothing has been played.
        QCOMPARE(trick.size(), step == 0 ? 0 : (step - 1) % 4 + 1);
        for (int i = 0; i < trick.size(); ++i) {
            // The integer division finds the first card of the trick shown. At step 6, 5 / 4 * 4
            // is 4, so the two cards shown are plays 4 and 5.
            const auto &play = plays[(step - 1) / 4 * 4 + i];
            QCOMPARE(trick[i].toMap().value("seat").toInt(), play.first);
            QCOMPARE(cardOfMap(trick[i]), play.second);
        }
        const QJsonArray tricks = manches[m].toObject()["tricks"].toArray();
        int points[2] = {0, 0};
        // Only complete tricks count: step 7 adds one, step 8 two. The low bit of the winner's
        // seat gives the side, seats 0 and 2 against 1 and 3.
        for (int t = 0; t < step / 4; ++t)
            points[tricks[t].toObject()["winner"].toInt() & 1] += tricks[t].toObject()["points"].toInt();
        QCOMPARE(review.trickPoints(), (QVariantList{points[0], points[1]}));
        // There is a winner to show only while a complete trick is on the table, so at steps 4, 8
        // and so on up to 32.
        QCOMPARE(review.trickWinner(), step > 0 && step % 4 == 0
                                           ? tricks[step / 4 - 1].toObject()["winner"].toInt() : -1);
    };

    QCOMPARE(review.stepCount(), 0);  // the deal passed out
    QVERIFY(review.contract().isEmpty());
    int steps = 0;
    QList<QPair<int, int>> seen;
    while (true) {
        check();
        // A failed QCOMPARE in the lambda returns from the lambda alone. Without this test the
        // walk would go on after a failure.
        if (QTest::currentTestFailed())
            return;
        seen.append({review.mancheIndex(), review.step()});
        if (review.atEnd())
            break;
        review.next();
        ++steps;
    }
    // One step per card and one into each next manche.
    QCOMPARE(steps, 32 + 32 + 2);
    QCOMPARE(review.gameScore(), (QVariantList{played.record["finalScores"].toArray()[0].toInt(),
                                               played.record["finalScores"].toArray()[1].toInt()}));
    // The index is signed, so it can pass below 0 and end the loop. The last turn calls previous()
    // at the very first position, which must leave the review at the start.
    for (qsizetype i = seen.size() - 1; i >= 0; --i) {
        QCOMPARE(review.mancheIndex(), seen[i].first);
        QCOMPARE(review.step(), seen[i].second);
        check();
        if (QTest::currentTestFailed())
            return;
        review.previous();
    }
    QVERIFY(review.atStart());
}

void TestGameReview::navigation_data()
{
    // Positions are a manche index and a step, both from 0. Manche 0 is the passed deal, whose
    // only step is 0; the other two run from 0 to 32.
    QTest::addColumn<int>("fromManche");
    QTest::addColumn<int>("fromStep");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("toManche");
    QTest::addColumn<int>("toStep");

    QTest::newRow("into the first deal played") << 0 << 0 << "next" << 1 << 0;
    QTest::newRow("nothing before the start") << 0 << 0 << "previous" << 0 << 0;
    QTest::newRow("onto a trick's last card") << 1 << 3 << "next" << 1 << 4;
    QTest::newRow("into the next trick") << 1 << 4 << "next" << 1 << 5;
    QTest::newRow("back to a whole trick") << 1 << 5 << "previous" << 1 << 4;
    QTest::newRow("over the end of a manche") << 1 << 32 << "next" << 2 << 0;
    QTest::newRow("back over the start of a manche") << 2 << 0 << "previous" << 1 << 32;
    QTest::newRow("back into the passed deal") << 1 << 0 << "previous" << 0 << 0;
    QTest::newRow("nothing after the end") << 2 << 32 << "next" << 2 << 32;
    QTest::newRow("first of the manche") << 1 << 17 << "first" << 1 << 0;
    QTest::newRow("last of the manche") << 1 << 17 << "last" << 1 << 32;
    QTest::newRow("next manche") << 1 << 17 << "nextManche" << 2 << 0;
    // The manche index stops at the last one, but the step still goes back to 0.
    QTest::newRow("no manche after the last") << 2 << 9 << "nextManche" << 2 << 0;
    // From the middle of a manche this goes to the start of the one before, not to the start of
    // its own.
    QTest::newRow("previous manche") << 2 << 9 << "previousManche" << 1 << 0;
    QTest::newRow("no manche before the first") << 0 << 0 << "previousManche" << 0 << 0;
    QTest::newRow("past the end, clamped") << 1 << 40 << "none" << 1 << 32;
}

void TestGameReview::navigation()
{
    QFETCH(int, fromManche);
    QFETCH(int, fromStep);
    QFETCH(QString, action);
    QFETCH(int, toManche);
    QFETCH(int, toStep);
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    GameReview review;
    QVERIFY(review.loadRecord(played.record, 0));
    review.goTo(fromManche, fromStep);
    // Called by name, so each action must be known to Qt's meta-object system; an unknown name
    // makes invokeMethod return false and the row fail. With "none", goTo() is tested alone.
    if (action != "none")
        QVERIFY(QMetaObject::invokeMethod(&review, action.toLatin1()));
    QCOMPARE(review.mancheIndex(), toManche);
    QCOMPARE(review.step(), toStep);
}

// The entry shown is the one of the card just played; the summary adds the
// reviewing seat's losses and counts its marked cards.
void TestGameReview::coachAtEachStep()
{
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    GameReview review;
    QVERIFY(review.loadRecord(played.record, 2));
    QCOMPARE(review.seat(), 2);
    // Before the first card of a manche there is no card just played, hence no entry.
    review.goTo(1, 0);
    QVERIFY(review.coachEntry().isEmpty());
    double seatLoss = 0;
    int seatMarked = 0;
    // Step s shows play s - 1. lossOf costs 20 at plays 3, 10, 17, 24 and 31, so the marked steps
    // are 4, 11, 18, 25 and 32.
    for (int step = 1; step <= 32; ++step) {
        review.goTo(1, step);
        const QVariantMap entry = review.coachEntry();
        const auto &play = played.plays[1][step - 1];
        QCOMPARE(entry.value("seat").toInt(), play.first);
        QCOMPARE(cardOfMap(entry.value("played")), play.second);
        QCOMPARE(entry.value("loss").toDouble(), lossOf(step - 1));
        QCOMPARE(entry.value("marked").toBool(), lossOf(step - 1) >= 10);
        QCOMPARE(entry.value("note").toString().isEmpty(), lossOf(step - 1) < 10);
        QCOMPARE(entry.value("estimate").toMap().value("bestValue").toDouble(), 58.3);
        if (play.first == 2) {
            seatLoss += lossOf(step - 1);
            seatMarked += lossOf(step - 1) >= 10;
        }
    }
    // Makes sure the reviewing seat has marked cards at all; otherwise the counts compared below
    // could both be 0 and show nothing.
    QVERIFY(seatMarked > 0);
    const QVariantMap summary = review.mancheSummary();
    QCOMPARE(summary.value("loss").toDouble(), seatLoss);
    QCOMPARE(summary.value("marked").toInt(), seatMarked);
    const QVariantList plays = review.seatPlays();
    QCOMPARE(plays.size(), 8);
    int marked = 0;
    for (const QVariant &p : plays) {
        // The step of a listed play is the one at which its card has just been played, so its
        // index in plays is one less.
        const int step = p.toMap().value("step").toInt();
        QCOMPARE(played.plays[1][step - 1].first, 2);
        marked += p.toMap().value("marked").toBool();
    }
    QCOMPARE(marked, seatMarked);
    QCOMPARE(review.summaries().size(), 3);
    // The passed deal has an empty coach list and so does not count as analysed, even though the
    // record as a whole does.
    QCOMPARE(review.summaries().at(0).toMap().value("analysed").toBool(), false);
    QCOMPARE(review.summaries().at(1).toMap(), summary);

    // Another seat's summary follows it.
    QSignalSpy seatSpy(&review, &GameReview::seatChanged);
    review.setSeat(1);
    QCOMPARE(seatSpy.size(), 1);
    // One of the two totals may happen to be equal for both seats, so it is enough that either
    // differs.
    QVERIFY(review.mancheSummary().value("loss").toDouble() != seatLoss
            || review.mancheSummary().value("marked").toInt() != seatMarked);
}

void TestGameReview::refusesBrokenRecords_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("error");
    // Messages count deals and manches from 1, while editManche counts entries from 0: an edit at
    // index 1 is reported as 2.
    QTest::newRow("a card swapped between two hands") << "swap" << "Partie refusée. Attention : donne 2, ";
    QTest::newRow("another seed") << "seed" << "ne correspond pas à l'engagement";
    QTest::newRow("not a game record") << "format" << "format inconnu";
    QTest::newRow("three players") << "players" << "les quatre joueurs manquent";
    QTest::newRow("a card dealt twice") << "twice" << "manche 2, une carte est distribuée deux fois";
    QTest::newRow("a card not held") << "notHeld" << "manche 2, pli 1 : la place";
    QTest::newRow("a trick out of turn") << "outOfTurn" << "manche 2, pli 1 : carte illisible ou jouée hors de son tour";
    QTest::newRow("the wrong leader") << "leader" << "le pli 2 n'est pas entamé par le gagnant du précédent";
    QTest::newRow("the coach on another card") << "coach" << "l'analyse ne suit pas les cartes jouées (pli 1)";
    QTest::newRow("a card of no suit") << "badCard" << "carte illisible dans la main de la place 0";
}

void TestGameReview::refusesBrokenRecords()
{
    QFETCH(QString, change);
    QFETCH(QString, error);
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    QJsonObject record = played.record;
    // Hands the first trick to `edit` and writes it back, on the same copy-and-store pattern as
    // editManche.
    auto firstTrick = [](QJsonObject &manche, const std::function<void(QJsonObject &)> &edit) {
        QJsonArray tricks = manche["tricks"].toArray();
        QJsonObject trick = tricks[0].toObject();
        edit(trick);
        tricks[0] = trick;
        manche["tricks"] = tricks;
    };
    if (change == "swap") {
        swapCards(record, 1);
    } else if (change == "seed") {
        // Still 64 hex digits, so it reads as a seed; it is refused because the commitment in the
        // record belongs to another.
        record["dealSeed"] = QString(64, QLatin1Char('7'));
    } else if (change == "format") {
        record["format"] = "coinche-deals/1";
    } else if (change == "players") {
        QJsonArray players = record["players"].toArray();
        players.removeLast();
        record["players"] = players;
    } else if (change == "twice" || change == "badCard") {
        editManche(record, 1, [&](QJsonObject &manche) {
            QJsonArray hands = manche["hands"].toArray();
            QJsonArray hand = hands[0].toArray();
            // For "twice", seat 0 gets the first card of seat 1, which then lies in two hands. For
            // "badCard" the pair of value and suit is one that must not read as a card.
            hand[0] = change == "twice" ? hands[1].toArray()[0] : QJsonValue(QJsonObject{{"value", 9}, {"suit", 2}});
            hands[0] = hand;
            manche["hands"] = hands;
        });
    } else if (change == "notHeld" || change == "outOfTurn") {
        editManche(record, 1, [&](QJsonObject &manche) {
            firstTrick(manche, [&](QJsonObject &trick) {
                QJsonArray cards = trick["cards"].toArray();
                QJsonObject c = cards[1].toObject();
                // Either the second player lays the third player's card, which is not in his hand,
                // or the card stays and its seat moves on by one, out of turn.
                if (change == "notHeld") {
                    const QJsonObject other = cards[2].toObject();
                    c["value"] = other["value"];
                    c["suit"] = other["suit"];
                } else {
                    c["seat"] = (c["seat"].toInt() + 1) % 4;
                }
                cards[1] = c;
                trick["cards"] = cards;
            });
        });
    } else if (change == "leader") {
        editManche(record, 1, [&](QJsonObject &manche) {
            QJsonArray tricks = manche["tricks"].toArray();
            QJsonObject trick = tricks[0].toObject();
            // Only the winner of trick 1 changes. The leader of trick 2 then no longer matches it,
            // which is why the error names trick 2.
            trick["winner"] = (trick["winner"].toInt() + 1) % 4;
            tricks[0] = trick;
            manche["tricks"] = tricks;
        });
    } else if (change == "coach") {
        editManche(record, 1, [&](QJsonObject &manche) {
            QJsonArray coach = manche["coach"].toArray();
            QJsonObject entry = coach[0].toObject();
            // The first entry now names the second card played, while the trick itself is
            // untouched.
            entry["played"] = coach[1].toObject()["played"];
            coach[0] = entry;
            manche["coach"] = coach;
        });
    }

    GameReview review;
    // A game of the other mode, opened at step 7, so that any trace left by the refused record
    // would show in the mode or the position.
    PlayedGame shown;
    shown.play(Mode::Belote, 1);
    QVERIFY(review.loadRecord(shown.record, 0));
    review.goTo(1, 7);
    // Created after the good record is loaded, so it counts only signals sent by the refused one.
    QSignalSpy records(&review, &GameReview::recordChanged);
    QVERIFY(!review.loadRecord(record, 0));
    QVERIFY2(review.errorText().contains(error), qPrintable(review.errorText()));
    // The game shown stays, where it was.
    QCOMPARE(records.size(), 0);
    QVERIFY(review.loaded());
    QVERIFY(review.belote());
    QCOMPARE(review.step(), 7);
    // The verifier's verdict on the same record agrees.
    const dealrecord::Verdict verdict = dealrecord::verify(record);
    // The rows fail for different reasons, so the test only rules out Verified rather than naming
    // an outcome.
    QVERIFY(verdict.outcome != dealrecord::Verdict::Verified);
}

// A game ended by the last forfeit: its last manche has no contract or
// score and stops in the middle of a trick.
void TestGameReview::unfinishedMancheEndsShort()
{
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    QJsonObject record = played.record;
    editManche(record, 2, [](QJsonObject &manche) {
        manche["finished"] = false;
        manche.remove("contract");
        manche.remove("score");
        QJsonArray tricks = manche["tricks"].toArray();
        // Three tricks are kept and the third loses two cards: 4 + 4 + 2 makes the 10 steps
        // expected below.
        while (tricks.size() > 3)
            tricks.removeLast();
        QJsonObject last = tricks[2].toObject();
        QJsonArray cards = last["cards"].toArray();
        cards.removeLast();
        cards.removeLast();
        last["cards"] = cards;
        // Nobody has won the cut trick, so it has no winner and no points.
        last["winner"] = -1;
        last["points"] = 0;
        tricks[2] = last;
        manche["tricks"] = tricks;
        // The old entries would go on past the last card left, and the coach has to follow the
        // cards played.
        manche["coach"] = QJsonArray();
    });
    GameReview review;
    QVERIFY2(review.loadRecord(record, 0), qPrintable(review.errorText()));
    // Asks for more steps than there are, so goTo() has to stop at the shortened end.
    review.goTo(2, 100);
    QCOMPARE(review.stepCount(), 10);
    QCOMPARE(review.step(), 10);
    QVERIFY(review.atEnd());
    QCOMPARE(review.trick().size(), 2);
    QCOMPARE(review.trickWinner(), -1);
    QVERIFY(review.contract().isEmpty());
    int left = 0;
    for (const QVariant &hand : review.hands())
        left += hand.toList().size();
    QCOMPARE(left, 32 - 10);
    review.next();
    QCOMPARE(review.step(), 10);

    // The same short trick in a finished manche does not read.
    editManche(record, 2, [](QJsonObject &manche) { manche["finished"] = true; });
    QVERIFY(!review.loadRecord(record, 0));
    QVERIFY2(review.errorText().contains("manche 3"), qPrintable(review.errorText()));
}

void TestGameReview::exportAndOpenAgain()
{
    QVERIFY(dir_.isValid());
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    GameReview review;
    QVERIFY(review.loadRecord(played.record, 0));
    // Taken from finishedAt as written, in UTC, so the name does not depend on the machine's time
    // zone. The time loses its colons and seconds: 02:10:00 becomes 0210.
    QCOMPARE(review.suggestedFileName(), QStringLiteral("partie-2027-01-04-0210.json"));
    const QString path = dir_.filePath(review.suggestedFileName());
    // The path is given as a file URL here and as a plain path further down; exportFile has to
    // take both.
    QVERIFY(review.exportFile(QUrl::fromLocalFile(path).toString()));

    GameReview opened;
    // The second argument is a player's name, which chooses the seat to review: this one sits at
    // seat 2.
    QVERIFY2(opened.openFile(path, QStringLiteral("Léa")), qPrintable(opened.errorText()));
    // Compared as JSON objects, so the layout of the file does not matter, only its content.
    QCOMPARE(opened.record(), played.record);
    QCOMPARE(opened.seat(), 2);
    QCOMPARE(opened.playerNames().at(2), QStringLiteral("Léa"));
    // No name of the record: the first human seat.
    QVERIFY(opened.openFile(path, QStringLiteral("Inconnu")));
    QCOMPARE(opened.seat(), 0);

    // One card changed in the file is refused.
    QJsonObject changed = played.record;
    swapCards(changed, 2);
    const QString tampered = dir_.filePath("tampered.json");
    {
        // The inner scope closes the file, and so flushes it, before it is opened for reading.
        QFile file(tampered);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(changed).toJson());
    }
    GameReview refused;
    QVERIFY(!refused.openFile(tampered));
    QVERIFY2(refused.errorText().startsWith("Partie refusée. Attention : donne 3, "), qPrintable(refused.errorText()));
    QVERIFY(!refused.loaded());

    const QString broken = dir_.filePath("broken.json");
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Cut off in the middle of the object, so it fails as JSON, before any check of the deals.
        file.write("{\"format\": \"coinche-game/1\", ");
    }
    QVERIFY(!refused.openFile(broken));
    QVERIFY(refused.errorText().startsWith("Partie illisible"));
    QVERIFY(!refused.openFile(dir_.filePath("absent.json")));
    QVERIFY(refused.errorText().startsWith("Impossible d'ouvrir le fichier"));
    // This review has never loaded a record, so there is nothing to export even though the folder
    // can be written to.
    QVERIFY(!refused.exportFile(dir_.filePath("x.json")));
    // Here there is a record, but the folder does not exist, so it is the writing that fails.
    QVERIFY(!review.exportFile(dir_.filePath("no/such/folder/x.json")));
    QVERIFY(review.errorText().startsWith("Impossible d'écrire le fichier"));
}

// coinche-verify-deals on game records: 0 verified, 1 a card changed, 2 unreadable.
void TestGameReview::verifierReadsGameRecords()
{
    QVERIFY(dir_.isValid());
    PlayedGame played;
    played.play(Mode::Belote, 2);
    QJsonObject changed = played.record;
    swapCards(changed, 1);
    QJsonObject broken = played.record;
    // The deals still follow the seed; without the players the record cannot be read, and that
    // gives exit code 2 rather than 1.
    broken.remove("players");
    const struct {
        const char *name;
        QJsonObject record;
        int exitCode;
        const char *text;
    } cases[] = {
        {"kept.json", played.record, 0, "Donnes vérifiées : les 3 donnes"},
        {"changed.json", changed, 1, "Attention : donne 2, "},
        {"broken.json", broken, 2, "Partie illisible : les quatre joueurs manquent."},
    };
    for (const auto &c : cases) {
        const QString path = dir_.filePath(c.name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(c.record).toJson());
        // Closed before the process starts, or the verifier could find a file whose end is still
        // in the buffer.
        file.close();
        QProcess verifier;
        verifier.start(QStringLiteral(COINCHE_VERIFY_DEALS), {path});
        // Waits up to 10 seconds. It also returns false if the program could not be started.
        QVERIFY(verifier.waitForFinished(10000));
        QCOMPARE(verifier.exitCode(), c.exitCode);
        // Both streams are joined, so the test does not depend on which one carries the message.
        const QString said = QString::fromUtf8(verifier.readAllStandardOutput() + verifier.readAllStandardError());
        QVERIFY2(said.contains(QString::fromUtf8(c.text)), qPrintable(said));
    }
}

// The record the review screen's tests open was written from this file's
// PlayedGame (coinche, two manches after a passed deal): it still reads
// and its deals still follow its seed.
void TestGameReview::viewTestRecordStillChecks()
{
    PlayedGame played;
    played.play(Mode::Coinche, 2);
    GameReview review;
    QVERIFY2(review.openFile(QStringLiteral(COINCHE_TEST_DATA_DIR "/game_record_coinche.json")),
             qPrintable(review.errorText()));
    // The whole record must be equal, not just readable. A change to the seed, the names, lossOf
    // or the way play() picks cards therefore needs the stored file to be written again.
    QCOMPARE(review.record(), played.record);
}

// Runs with a QCoreApplication, so no display is needed. The moc file is included after it because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestGameReview)
#include "tst_game_review.moc"
