// Game routing family against a scripted server, driving the real GameModel:
// the model's lifetime, in-game messages, resumption after a reconnection,
// the manche-result cache and the bot-replacement notice.

#include "ClientTestSettings.h"
#include "Frames.h"
#include "GameFixture.h"
#include "GameModel.h"
#include "HandModel.h"
#include "LogCapture.h"
#include "ScriptedPeer.h"

#include <QMetaMethod>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {
// A card as the server writes it. Neither number is checked here, so a test may use any pair it
// needs.
QJsonObject card(int value, int suit)
{
    return {{"value", value}, {"suit", suit}};
}

// Eight cards for the local seat: hearts (3) and clubs (4).
QJsonArray localHand()
{
    return {card(7, 3), card(8, 3), card(11, 3), card(14, 3),
            card(9, 4), card(10, 4), card(12, 4), card(13, 4)};
}

// Lists the three other seats in ascending order: for seat 2 these are 0, 1 and 3, named Bot0,
// Bot1 and Bot3. Opponents have only a card count, since the client is not told their cards.
QJsonArray opponentsAround(int myPosition, int cardCount, const QJsonObject &extra = {})
{
    QJsonArray opponents;
    for (int seat = 0; seat < 4; ++seat) {
        if (seat == myPosition)
            continue;
        QJsonObject opponent{{"position", seat}, {"name", QStringLiteral("Bot%1").arg(seat)},
                             {"avatar", "avataaars7.svg"}, {"cardCount", cardCount}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            opponent.insert(it.key(), it.value());
        opponents.append(opponent);
    }
    return opponents;
}

// Answers gameFound as the window does: builds the model from the properties.
void actAsWindow(NetworkManager &manager)
{
    QObject::connect(&manager, &NetworkManager::gameFound, &manager,
                     [&manager](int, const QJsonArray &, bool isReconnection) {
                         // The signal's seat and opponents are ignored in favour of the manager's
                         // properties, so those must already be up to date when gameFound is
                         // emitted. Only the reconnection flag comes from the signal.
                         manager.createGameModel(manager.myPosition(), manager.myCards(),
                                                 manager.opponents(), isReconnection);
                     });
}

// Spies on every signal of the manager.
class AllSignals
{
public:
    explicit AllSignals(NetworkManager &manager)
    {
        const QMetaObject *meta = manager.metaObject();
        // Starting at methodOffset skips what is inherited from QObject, such as destroyed, and
        // keeps the manager's own signals.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies_.push_back(std::make_unique<QSignalSpy>(&manager, method));
        }
    }
    // Names of the signals emitted, message reception left out.
    QStringList emitted() const
    {
        QStringList names;
        for (const auto &spy : spies_) {
            // The spy holds the full signature, as in "gameFound(int,...)"; cutting at the
            // parenthesis leaves the bare name. The list follows the order of declaration in the
            // class, not of emission, and a signal emitted several times appears once.
            const QByteArray name = spy->signal().left(spy->signal().indexOf('('));
            if (!spy->isEmpty() && name != "messageReceived")
                names << QString::fromLatin1(name);
        }
        return names;
    }

private:
    // Held by pointer because a QSignalSpy can be neither copied nor moved, which a growing vector
    // would require.
    std::vector<std::unique_ptr<QSignalSpy>> spies_;
};
} // namespace

// Each test plays server messages into a fresh NetworkManager and checks the signals, the
// properties and the GameModel that result. The manager does not build the model on gameFound by
// itself: a listener has to call createGameModel, a part that actAsWindow plays where a test needs
// a model. From then on in-game messages go through the manager to the model, and the model's
// local actions come back as requests. A resumed game with a model still present is updated in
// place, without gameFound.
class TestGameRouting : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void newGameBuildsTheModelFromTheServerData();
    // Qt Test pairs this with the slot of the same name without "_data", which then runs once per
    // row, with init() before each run.
    void gameFoundReadsDefaults_data();
    void gameFoundReadsDefaults();
    void reconnectionWithAModelResumesInPlace();
    void reconnectionWithoutAModelBuildsOneForAReconnection();
    void localActionsBecomeRequests();
    void mancheResultCacheFeedsTheRecap();
    void beloteHandCompleteNamesTheTrumpAtout();
    void modelOnlyMessagesWithoutAModelAreDropped();
    void botReplacementNoticeIsKeptForALaterTable();
    void gameNoLongerExistsDuringTraining();
    void clearGameModelDefersTheDeletion();
    void canShowPlayerStats_data();
    void canShowPlayerStats();
    void wholeScriptedGame_data();
    void wholeScriptedGame();
};

void TestGameRouting::initTestCase()
{
    useClientTestSettings();
}

void TestGameRouting::init()
{
    // Tests may write settings, such as the selected banner, and a leftover value would change
    // what a later test's model shows.
    QSettings().clear();
}

void TestGameRouting::newGameBuildsTheModelFromTheServerData()
{
    // Written before the manager exists, so the value is there whenever it is read. It must come
    // back as the banner of the local seat, for which the server message carries none.
    QSettings().setValue("banner/selected", "firstWin|gold");
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QVERIFY(peer.play(frame("registered", {{"playerName", "Zoe"}, {"avatar", "avataaars4.svg"}})));
    QStringList order;
    // Locals are destroyed in reverse order, so context goes first and cuts the connections before
    // the list goes. Signals emitted while the peer and the manager are torn down then find no
    // recorder writing to a dead list.
    QObject context;
    connect(&manager, &NetworkManager::gameModeChanged, &context, [&] { order << "gameModeChanged"; });
    connect(&manager, &NetworkManager::gameDataChanged, &context, [&] { order << "gameDataChanged"; });
    connect(&manager, &NetworkManager::gameFound, &context, [&] { order << "gameFound"; });
    connect(&manager, &NetworkManager::gameModelReady, &context, [&] { order << "gameModelReady"; });
    // Direct connections run in the order they were made. Were the window first, a gameModelReady
    // raised while it builds the model would be recorded ahead of gameFound.
    actAsWindow(manager);  // after the recorders, as the window answers gameFound
    QSignalSpy found(&manager, &NetworkManager::gameFound);

    const QJsonArray opponents = opponentsAround(2, 5);
    // Has to be set before the message is played, and the test fails if the line is never logged.
    // It also shows that a new manager starts in coinche mode.
    QTest::ignoreMessage(QtDebugMsg,
                         "gameFound reçu - gameMode serveur: belote / gameMode client avant: coinche");
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 2}, {"myCards", localHand()},
                                          {"opponents", opponents}, {"gameMode", "belote"},
                                          {"retournee", card(11, 4)}, {"beloteBidRound", 2}})));

    // The mode and the data are announced before gameFound because the window builds the model
    // from those properties; a later update would give it the previous game's values.
    QCOMPARE(order, QStringList({"gameModeChanged", "gameDataChanged", "gameFound", "gameModelReady"}));
    // The array is wrapped explicitly so that it is compared as one argument of the signal.
    QCOMPARE(found.first(), QVariantList({2, QVariant::fromValue(opponents), false}));
    QCOMPARE(manager.myPosition(), 2);
    QCOMPARE(manager.myCards(), localHand());
    QCOMPARE(manager.opponents(), opponents);

    GameModel *model = manager.gameModel();
    QVERIFY(model);
    QCOMPARE(model->parent(), &manager);
    QVERIFY(model->isBeloteMode());
    QCOMPARE(model->retourneeSuit(), 4);
    QCOMPARE(model->retourneeValue(), 11);
    QCOMPARE(model->beloteBidRound(), 2);
    QCOMPARE(model->myPosition(), 2);
    // The local seat is absent from the opponents, so its name and avatar come from the earlier
    // "registered" message, while Bot3 comes from the opponents' list.
    QCOMPARE(model->getPlayerName(2), QStringLiteral("Zoe"));
    QCOMPARE(model->getPlayerName(3), QStringLiteral("Bot3"));
    QCOMPARE(model->getPlayerAvatar(2), QStringLiteral("avataaars4.svg"));
    QCOMPARE(model->getPlayerBanner(2), QStringLiteral("firstWin|gold"));

    // A second new game replaces the model at once.
    QPointer<GameModel> first(model);
    // The QPointer turns null when its object is destroyed, so the old model is gone as soon as
    // the new game has been handled, without the wait needed after clearGameModel.
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 1}, {"opponents", opponentsAround(1, 8)}})));
    QVERIFY(first.isNull());
    QVERIFY(manager.gameModel());
    // The second message names no mode. It falls back to coinche instead of keeping the belote of
    // the game before.
    QVERIFY(!manager.gameModel()->isBeloteMode());
}

void TestGameRouting::gameFoundReadsDefaults_data()
{
    QTest::addColumn<QJsonObject>("message");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("bidRound");
    QTest::newRow("no gameMode, no retournee, no round")
        << frame("gameFound", {{"playerPosition", 3}}) << 3 << "coinche" << 1;
    // A member of the wrong type counts as absent and does not spoil the message: the seat "3"
    // reads 0, the mode 1 reads coinche, and the game is still set up.
    QTest::newRow("mistyped members")
        << frame("gameFound", {{"playerPosition", "3"}, {"gameMode", 1}, {"retournee", "as"},
                               {"beloteBidRound", 1.5}, {"myCards", "none"}})
        << 0 << "coinche" << 1;
    // Half a turned-up card is dropped as a whole, while the mode and the round beside it are
    // still read.
    QTest::newRow("retournee missing its suit")
        << frame("gameFound", {{"playerPosition", 1}, {"gameMode", "belote"},
                               {"retournee", QJsonObject{{"value", 13}}}, {"beloteBidRound", 2}})
        << 1 << "belote" << 2;
}

void TestGameRouting::gameFoundReadsDefaults()
{
    QFETCH(QJsonObject, message);
    QFETCH(int, position);
    QFETCH(QString, mode);
    QFETCH(int, bidRound);
    NetworkManager manager;
    // Starting from belote makes the fallback visible: the rows that end in coinche must signal
    // one change, and the belote row none.
    manager.setGameMode(QStringLiteral("belote"));
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    actAsWindow(manager);
    QSignalSpy modeChanged(&manager, &NetworkManager::gameModeChanged);
    QVERIFY(peer.play(message));

    QCOMPARE(manager.myPosition(), position);
    QCOMPARE(manager.gameMode(), mode);
    QCOMPARE(modeChanged.size(), mode == QLatin1String("belote") ? 0 : 1);
    GameModel *model = manager.gameModel();
    QVERIFY(model);
    QCOMPARE(model->isBeloteMode(), mode == QLatin1String("belote"));
    // The turned-up card reaches the model only when both halves are known.
    QCOMPARE(model->retourneeValue(), -1);
    QCOMPARE(model->retourneeSuit(), -1);
    QCOMPARE(model->beloteBidRound(), bidRound);
    // Holds for every row: the cards are either missing or, in the mistyped row, a string, and
    // both give an empty hand.
    QCOMPARE(manager.myCards(), QJsonArray());
}

void TestGameRouting::reconnectionWithAModelResumesInPlace()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    actAsWindow(manager);
    // Flagged as a reconnection although no model exists yet, so one is built with its eight cards
    // in place and no deal to wait for.
    QVERIFY(peer.play(frame("gameFound", {{"reconnection", true}, {"playerPosition", 0},
                                          {"myCards", localHand()},
                                          {"opponents", opponentsAround(0, 8)}})));
    QPointer<GameModel> model = manager.gameModel();
    QVERIFY(model);
    QCOMPARE(fixture::handOf(*model, 0)->rowCount(), 8);
    // Play is under way with the countdown running; then it is paused.
    QVERIFY(peer.play({frame("gameState", {{"biddingPhase", false}}),
                       frame("gameState", {{"currentPlayer", 1}})}));
    // Freezes the countdown so that its value can be noted. A lower value at the end of the test
    // then proves that the resumption restarted it.
    model->pauseTimers();
    const int remaining = model->playTimeRemaining();

    // Created after the setup, so only the signals of the second gameFound are counted.
    AllSignals signalsSeen(manager);
    LogCapture log;
    const QJsonArray fewerCards{card(7, 3), card(8, 3), card(9, 4)};
    QVERIFY(peer.play(frame("gameFound", {{"reconnection", true}, {"playerPosition", 0},
                                          {"myCards", fewerCards},
                                          {"opponents", opponentsAround(0, 3)},
                                          {"isTraining", true}, {"gameMode", "belote"},
                                          {"retournee", card(12, 6)}, {"beloteBidRound", 2}})));

    QCOMPARE(manager.gameModel(), model.data());
    // Neither gameFound, gameDataChanged nor gameModelReady appears. The window is therefore not
    // asked to build anything, and the views keep the model they already show.
    QCOMPARE(signalsSeen.emitted(), QStringList({"gameModeChanged", "isTrainingChanged"}));
    // The hands are replaced, not added to: the local one falls from eight cards to the three
    // sent, and the opponents' follow the new cardCount.
    QCOMPARE(fixture::handOf(*model, 0)->rowCount(), 3);
    QCOMPARE(fixture::handOf(*model, 1)->rowCount(), 3);
    QVERIFY(model->isBeloteMode());
    QCOMPARE(model->retourneeSuit(), 6);
    QCOMPARE(model->retourneeValue(), 12);
    QCOMPARE(model->beloteBidRound(), 2);
    QVERIFY(manager.isTraining());
    QCOMPARE(log.linesContaining("Cartes resynchronisees: 3").size(), 1);
    QCOMPARE(log.linesContaining("Adversaires resynchronises: 3").size(), 1);
    // The paused countdown runs again.
    QTRY_VERIFY_WITH_TIMEOUT(model->playTimeRemaining() < remaining, 3000);
}

void TestGameRouting::reconnectionWithoutAModelBuildsOneForAReconnection()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    actAsWindow(manager);
    // Without a model the resumption takes the path of a new game: gameFound is emitted with its
    // last argument true, and the window builds the model.
    QSignalSpy found(&manager, &NetworkManager::gameFound);
    QSignalSpy data(&manager, &NetworkManager::gameDataChanged);
    QSignalSpy training(&manager, &NetworkManager::isTrainingChanged);
    const QJsonArray opponents = opponentsAround(1, 6);
    QVERIFY(peer.play(frame("gameFound", {{"reconnection", true}, {"playerPosition", 1},
                                          {"myCards", localHand()}, {"opponents", opponents},
                                          {"isTraining", false}})));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first(), QVariantList({1, QVariant::fromValue(opponents), true}));
    QCOMPARE(data.size(), 1);
    QCOMPARE(training.size(), 0);  // already false
    GameModel *model = manager.gameModel();
    QVERIFY(model);
    // Built as a reconnection: the hands are there at once, no deal is shown.
    QCOMPARE(fixture::handOf(*model, 1)->rowCount(), 8);
    // Six cards from the opponent's cardCount, against eight real cards for the local seat.
    QCOMPARE(fixture::handOf(*model, 2)->rowCount(), 6);
    QCOMPARE(model->distributionPhase(), 0);
}

void TestGameRouting::localActionsBecomeRequests()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Called directly, without gameFound: creating the model is enough to connect its actions to
    // the requests.
    manager.createGameModel(0, localHand(), opponentsAround(0, 8), true);
    GameModel *model = manager.gameModel();
    // Emitting the model's signals by hand bypasses its own checks on turn and phase, so only the
    // translation into messages is tested. The arguments are the index, the value and the suit.
    emit model->cardPlayedLocally(2, 11, 3);
    emit model->bidMadeLocally(3, 4);
    emit model->forfeitLocally();
    manager.sendEmoji(6);
    manager.requestRehumanize();
    QVERIFY(peer.flush());
    QCOMPARE(peer.sent(), QList<QJsonObject>({
        {{"type", "playCard"}, {"cardIndex", 2}, {"cardValue", 11}, {"cardSuit", 3}},
        {{"type", "makeBid"}, {"bidValue", 3}, {"suit", 4}},
        {{"type", "forfeit"}},
        {{"type", "sendEmoji"}, {"emojiId", 6}},
        {{"type", "rehumanize"}},
    }));
}

void TestGameRouting::mancheResultCacheFeedsTheRecap()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // The arguments are, in order, the taker, the bid, whether the contract was made, the points
    // of both teams and then their scores for the manche.
    QSignalSpy recap(&manager, &NetworkManager::newMancheAnimation);
    // Without a model: the cache is filled all the same.
    QVERIFY(peer.play({frame("newMancheAnimation"),
                       frame("mancheFinished", {{"lastBidderIndex", 3}, {"bidValue", 4},
                                                {"pointsRealisesTeam1", 62}, {"pointsRealisesTeam2", 100},
                                                {"scoreMancheTeam1", 0}, {"scoreMancheTeam2", 260}}),
                       frame("newMancheAnimation"),
                       frame("newMancheAnimation", {{"lastBidderIndex", 1}}),
                       frame("mancheFinished", {{"contractSuccess", false}, {"bidValue", "5"}}),
                       frame("newMancheAnimation"),
                       // Present but mistyped: the default (no recap), not the cached taker.
                       frame("mancheFinished", {{"lastBidderIndex", 2}}),
                       frame("newMancheAnimation", {{"lastBidderIndex", "2"}}),
                       frame("newMancheAnimation", {{"lastBidderIndex", QJsonValue::Null}}),
                       frame("newMancheAnimation", {{"lastBidderIndex", 1.5}})}));
    QCOMPARE(recap.size(), 7);
    // Nothing is cached yet: taker -1 stands for no recap, and the contract counts as made unless
    // a message says otherwise.
    QCOMPARE(recap.at(0), QVariantList({-1, 0, true, 0, 0, 0, 0}));
    // The animation message is empty, so every figure comes from the preceding "mancheFinished".
    QCOMPARE(recap.at(1), QVariantList({3, 4, true, 62, 100, 0, 260}));
    // A taker given in the message itself wins over the cached 3; the other figures still come
    // from the cache.
    QCOMPARE(recap.at(2), QVariantList({1, 4, true, 62, 100, 0, 260}));
    // A new "mancheFinished" replaces the whole cache. It names no taker, so -1 returns instead of
    // the old 3, and its bid "5", being a string, reads 0 rather than keeping 4.
    QCOMPARE(recap.at(3), QVariantList({-1, 0, false, 0, 0, 0, 0}));
    // The cache holds taker 2 here. The string, the null and the fraction must each give -1,
    // because only a member that is absent falls back on the cache.
    for (int i = 4; i < 7; ++i)
        QCOMPARE(recap.at(i).first().toInt(), -1);
}

void TestGameRouting::beloteHandCompleteNamesTheTrumpAtout()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    manager.setGameMode(QStringLiteral("belote"));
    // Two cards, the 7 and the 9, are of suit 5, the trump announced below. No new cards are sent,
    // so the hand keeps these five.
    const QJsonArray hand{card(7, 5), card(8, 3), card(9, 5), card(10, 6), card(11, 3)};
    manager.createGameModel(0, hand, opponentsAround(0, 5), true);
    GameModel *model = manager.gameModel();
    QVERIFY(peer.play(frame("beloteHandComplete", {{"atoutSuit", 5}, {"isTaker", false},
                                                   {"takerIndex", 1}, {"bidderIndex", 1},
                                                   {"newCards", QJsonArray{}}})));
    HandModel *mine = model->player0Hand();
    int trumps = 0;
    for (int row = 0; row < mine->rowCount(); ++row) {
        const QModelIndex index = mine->index(row);
        const bool isAtout = mine->data(index, HandModel::IsAtoutRole).toBool();
        // Checked both ways on each row, whatever order the model keeps the hand in: a trump must
        // be marked, and another suit must not be.
        QCOMPARE(isAtout, mine->data(index, HandModel::SuitRole).toInt() == 5);
        trumps += isAtout ? 1 : 0;
    }
    // The loop alone would pass on an empty hand; the count rules that out.
    QCOMPARE(trumps, 2);
}

void TestGameRouting::modelOnlyMessagesWithoutAModelAreDropped()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // Watches every signal the manager declares, so a message that leaks out through an unexpected
    // one is caught too.
    AllSignals signalsSeen(manager);
    QVERIFY(peer.play({frame("cardPlayed", {{"playerIndex", 1}, {"cardValue", 7}, {"cardSuit", 3}}),
                       frame("bidMade", {{"playerIndex", 1}, {"bidValue", 2}, {"suit", 4}}),
                       frame("gameState", {{"currentPlayer", 2}}),
                       frame("pliFinished", {{"winnerId", 1}}),
                       frame("gameOver", {{"winner", 1}}),
                       frame("achievementUnlocked", {{"achievementId", "x"}, {"tier", "gold"}}),
                       frame("newManche", {{"myCards", localHand()}}),
                       frame("beloteBidRoundChanged", {{"beloteBidRound", 2}}),
                       frame("beloteHandComplete", {{"atoutSuit", 5}}),
                       frame("surcoincheOffer", {{"timeLeft", 5}}),
                       frame("surcoincheTimeout"),
                       frame("belote", {{"playerIndex", 0}}),
                       frame("emojiReaction", {{"playerIndex", 0}, {"emojiId", 1}}),
                       frame("cardsDealt", {{"cards", localHand()}})}));
    // Nothing may be emitted, not even for "gameOver", which carries no review id here, and no
    // message may create a model as a side effect.
    QCOMPARE(signalsSeen.emitted(), QStringList());
    QVERIFY(!manager.gameModel());
}

void TestGameRouting::botReplacementNoticeIsKeptForALaterTable()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QSignalSpy pendingChanged(&manager, &NetworkManager::pendingBotReplacementChanged);
    QSignalSpy notice(&manager, &NetworkManager::botReplacement);
    QSignalSpy back(&manager, &NetworkManager::rehumanizeSuccess);
    QSignalSpy disconnected(&manager, &NetworkManager::playerDisconnected);
    QSignalSpy forfeited(&manager, &NetworkManager::playerForfeited);
    // No table is open, yet each message still emits its signal; the bot notice is also stored for
    // a table that loads later.
    QVERIFY(peer.play({frame("botReplacement", {{"message", "Un bot a pris votre place"}}),
                       frame("rehumanizeSuccess"),
                       frame("playerDisconnected", {{"playerId", "p-2"}}),
                       frame("playerForfeited", {{"playerIndex", 3}, {"playerName", "Max"}})}));
    QCOMPARE(notice.first(), QVariantList{"Un bot a pris votre place"});
    // The one change is the notice being stored. "rehumanizeSuccess" adds none while it is
    // pending.
    QCOMPARE(pendingChanged.size(), 1);
    QCOMPARE(back.size(), 1);
    QCOMPARE(disconnected.first(), QVariantList{"p-2"});
    QCOMPARE(forfeited.first(), QVariantList({3, "Max"}));

    // The table that loads later takes it once, silently.
    QCOMPARE(manager.consumePendingBotReplacement(), QStringLiteral("Un bot a pris votre place"));
    // Reading the notice empties it, so a second read gets nothing. The signal count stays at 1,
    // as taking it is not announced.
    QCOMPARE(manager.consumePendingBotReplacement(), QString());
    QCOMPARE(pendingChanged.size(), 1);

    // A notice left from a previous game never reaches a new one...
    QVERIFY(peer.play(frame("botReplacement", {{"message", "Ancienne partie"}})));
    // A resumption belongs to the same game, so the notice survives it; only the gameFound of a
    // new game, below, discards it.
    QVERIFY(peer.play(frame("gameFound", {{"reconnection", true}})));
    QCOMPARE(manager.pendingBotReplacement(), QStringLiteral("Ancienne partie"));
    // Resets the spy so that the final count covers the new game alone. Unlike consuming it, this
    // removal is signalled.
    pendingChanged.clear();
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 0}})));
    QCOMPARE(manager.pendingBotReplacement(), QString());
    QCOMPARE(pendingChanged.size(), 1);
}

void TestGameRouting::gameNoLongerExistsDuringTraining()
{
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    actAsWindow(manager);
    // Puts the manager in training before the game is found, so that the end of the game has a
    // flag to lower.
    manager.joinTraining();
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 0}, {"opponents", opponentsAround(0, 8)}})));
    QPointer<GameModel> model = manager.gameModel();
    QVERIFY(model);

    QStringList order;
    QObject context;
    // The value is read inside the handler: "isTrainingChanged:0" shows that the property was
    // already false when the signal went out, ahead of the return to the menu.
    connect(&manager, &NetworkManager::isTrainingChanged, &context,
            [&] { order << QStringLiteral("isTrainingChanged:%1").arg(manager.isTraining()); });
    connect(&manager, &NetworkManager::returnToMainMenu, &context, [&] { order << "returnToMainMenu"; });
    QTest::ignoreMessage(QtInfoMsg, "NetworkManager - La partie n'existe plus: Partie terminée");
    QVERIFY(peer.play(frame("gameNoLongerExists", {{"message", "Partie terminée"}})));
    QCOMPARE(order, QStringList({"isTrainingChanged:0", "returnToMainMenu"}));
    // The manager lets go of the model at once, while the object itself lives until the event loop
    // deletes it; hence the retry on the next line.
    QVERIFY(!manager.gameModel());
    QTRY_VERIFY(model.isNull());
}

void TestGameRouting::clearGameModelDefersTheDeletion()
{
    NetworkManager manager;
    // Needs no server: the model is created and released by direct calls.
    manager.createGameModel(0, localHand(), opponentsAround(0, 8), true);
    QPointer<GameModel> model = manager.gameModel();
    QSignalSpy training(&manager, &NetworkManager::isTrainingChanged);
    manager.clearGameModel();
    QVERIFY(!manager.gameModel());
    QVERIFY(!model.isNull());  // the views may still read it in this event
    QCOMPARE(training.size(), 0);  // was not training
    // The retry runs the event loop, where the postponed deletion takes place.
    QTRY_VERIFY(model.isNull());
    manager.clearGameModel();  // nothing held: harmless
    QCOMPARE(training.size(), 0);
}

void TestGameRouting::canShowPlayerStats_data()
{
    QTest::addColumn<QJsonArray>("opponents");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("expected");
    // Seat 1 carries neither flag, and a missing flag reads false, so it counts as an account
    // holder. Seat 3 shows that being a guest is enough for a refusal even when isBot is false.
    const QJsonArray table{QJsonObject{{"position", 1}},
                           QJsonObject{{"position", 2}, {"isBot", true}},
                           QJsonObject{{"position", 3}, {"isGuest", true}, {"isBot", false}}};
    QTest::newRow("account holder") << table << 1 << true;
    QTest::newRow("bot") << table << 2 << false;
    QTest::newRow("guest") << table << 3 << false;
    // Seat 0 matches no entry of the table, and an unknown seat is refused.
    QTest::newRow("own seat, not an opponent") << table << 0 << false;
    // Two entries claim seat 2. The search stops at the first, which has no flag, so the bot
    // behind it does not count.
    QTest::newRow("first match decides")
        << QJsonArray{QJsonObject{{"position", 2}}, QJsonObject{{"position", 2}, {"isBot", true}}}
        << 2 << true;
    // The same seat 0 is accepted here because an entry without a position is taken to sit there.
    QTest::newRow("missing position reads 0") << QJsonArray{QJsonObject{{"name", "x"}}} << 0 << true;
    // "yes" is a string, not a boolean, so the player is not taken for a bot.
    QTest::newRow("mistyped flag reads false")
        << QJsonArray{QJsonObject{{"position", 1}, {"isBot", "yes"}}} << 1 << true;
}

void TestGameRouting::canShowPlayerStats()
{
    QFETCH(QJsonArray, opponents);
    QFETCH(int, position);
    QFETCH(bool, expected);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    // No window is connected and so no model exists: the answer comes from the opponents the
    // manager itself has kept.
    QVERIFY(peer.play(frame("gameFound", {{"playerPosition", 0}, {"opponents", opponents}})));
    QCOMPARE(manager.canShowPlayerStats(position), expected);
}

// A game from "gameFound" to "gameOver": a new one, shown dealt in real time,
// and one the client joins again after a restart, whose hands come at once.
void TestGameRouting::wholeScriptedGame_data()
{
    QTest::addColumn<bool>("resumed");
    QTest::newRow("new game") << false;
    QTest::newRow("resumed game") << true;
}

void TestGameRouting::wholeScriptedGame()
{
    QFETCH(bool, resumed);
    NetworkManager manager;
    ScriptedPeer peer(manager);
    QVERIFY(peer.start());
    QVERIFY(peer.play(frame("registered", {{"playerName", "Zoe"}})));
    actAsWindow(manager);
    QSignalSpy ready(&manager, &NetworkManager::gameModelReady);
    // Both rows send the same message apart from the reconnection flag, which alone decides
    // whether the deal is played out.
    QVERIFY(peer.play(frame("gameFound", {{"reconnection", resumed}, {"playerPosition", 0},
                                          {"myCards", localHand()},
                                          {"opponents", opponentsAround(0, 8)}})));
    QCOMPARE(ready.size(), 1);
    if (!resumed) {
        // The greeting, then the deal packet by packet.
        QSignalSpy dealt(manager.gameModel(), &GameModel::gameInitialized);
        // The deal runs on timers, so the hands are complete only once gameInitialized is emitted.
        // The 20 seconds are an upper limit; the wait ends as soon as the signal comes.
        QVERIFY(dealt.wait(20000));
    }
    QCOMPARE(manager.gameModel()->player0Hand()->rowCount(), 8);
    QCOMPARE(manager.gameModel()->player2Hand()->rowCount(), 8);
    GameModel *model = manager.gameModel();
    QSignalSpy emoji(model, &GameModel::emojiReactionReceived);
    QSignalSpy over(model, &GameModel::gameOver);
    QSignalSpy recap(&manager, &NetworkManager::newMancheAnimation);

    // Auction: seat 1 bids 80 in hearts, the others pass.
    QVERIFY(peer.play({frame("gameState", {{"biddingPhase", true}, {"currentPlayer", 1}}),
                       frame("bidMade", {{"playerIndex", 1}, {"bidValue", 1}, {"suit", 3}}),
                       frame("bidMade", {{"playerIndex", 2}, {"bidValue", 14}, {"suit", 3}}),
                       frame("bidMade", {{"playerIndex", 3}, {"bidValue", 14}, {"suit", 3}}),
                       frame("bidMade", {{"playerIndex", 0}, {"bidValue", 14}, {"suit", 3}})}));
    // Three bids of 14 follow, yet the last bid stays 1 by seat 1: a pass does not replace the
    // standing bid.
    QCOMPARE(model->lastBidValue(), 1);
    QCOMPARE(model->lastBidderIndex(), 1);

    // Play: the local player leads; the card leaves the hand only on the echo.
    QVERIFY(peer.play({frame("gameState", {{"biddingPhase", false}, {"atout", 3},
                                           {"currentPlayer", 1}}),
                       frame("gameState", {{"currentPlayer", 0},
                                           {"playableCards", QJsonArray{card(14, 3)}}})}));
    HandModel *mine = model->player0Hand();
    // The row is searched for, since the model's order need not be that of localHand; -1 means not
    // found and stops the test before the card is played.
    int aceRow = -1;
    for (int row = 0; row < mine->rowCount(); ++row) {
        const QModelIndex index = mine->index(row);
        if (mine->data(index, HandModel::ValueRole).toInt() == 14
            && mine->data(index, HandModel::SuitRole).toInt() == 3)
            aceRow = row;
    }
    QVERIFY(aceRow >= 0);
    model->playCard(aceRow);
    // The request leaves through the socket, so it is waited for before it is read. It must name
    // the row together with the card's value and suit.
    QVERIFY(peer.waitForSent("playCard"));
    QCOMPARE(peer.sent("playCard").first(),
             QJsonObject({{"type", "playCard"}, {"cardIndex", aceRow}, {"cardValue", 14},
                          {"cardSuit", 3}}));
    // Still eight cards: playing only sends the request, and the server's "cardPlayed" below
    // brings the hand to seven.
    QCOMPARE(mine->rowCount(), 8);

    QVERIFY(peer.play({frame("cardPlayed", {{"playerIndex", 0}, {"cardIndex", aceRow},
                                            {"cardValue", 14}, {"cardSuit", 3}}),
                       frame("cardPlayed", {{"playerIndex", 1}, {"cardIndex", 0},
                                            {"cardValue", 7}, {"cardSuit", 3}}),
                       frame("cardPlayed", {{"playerIndex", 2}, {"cardIndex", 0},
                                            {"cardValue", 10}, {"cardSuit", 3}}),
                       frame("emojiReaction", {{"playerIndex", 2}, {"emojiId", 5}}),
                       frame("cardPlayed", {{"playerIndex", 3}, {"cardIndex", 0},
                                            {"cardValue", 12}, {"cardSuit", 3}})}));
    QCOMPARE(mine->rowCount(), 7);
    QCOMPARE(model->player1Hand()->rowCount(), 7);
    QCOMPARE(model->player3Hand()->rowCount(), 7);
    // The emoji arrives between the third and fourth cards and must not disturb the trick, which
    // holds all four.
    QCOMPARE(model->currentPli().size(), 4);
    QCOMPARE(emoji.first(), QVariantList({2, 5}));

    QVERIFY(peer.play({frame("pliFinished", {{"winnerId", 0}, {"scoreMancheTeam1", 27},
                                             {"scoreMancheTeam2", 0}}),
                       frame("mancheFinished", {{"scoreTotalTeam1", 1010}, {"scoreTotalTeam2", 640},
                                                {"scoreMancheTeam1", 162}, {"scoreMancheTeam2", 0},
                                                {"capotTeam", 1}, {"lastBidderIndex", 1},
                                                {"bidValue", 1}, {"contractSuccess", false},
                                                {"pointsRealisesTeam1", 162},
                                                {"pointsRealisesTeam2", 0}}),
                       frame("newMancheAnimation"),
                       frame("gameOver", {{"winner", 1}, {"scoreTeam1", 1010}, {"scoreTeam2", 640}})}));
    QCOMPARE(model->scoreTotalTeam1(), 1010);
    QCOMPARE(model->scoreTotalTeam2(), 640);
    // The score of the manche is the 162 of "mancheFinished", which has replaced the 27 set by the
    // trick.
    QCOMPARE(model->scoreTeam1(), 162);
    QVERIFY(model->showCapotAnimation());
    // The animation message was empty, so these figures are the cached ones: taker 1, bid 1,
    // contract lost, then 162 to 0 in points and in score.
    QCOMPARE(recap.first(), QVariantList({1, 1, false, 162, 0, 162, 0}));
    QCOMPARE(over.first(), QVariantList({1, 1010, 640}));

    // The player leaves the table.
    QPointer<GameModel> released(model);
    // The model is not to be used past this call; the QPointer taken just before is what can still
    // tell when it is gone.
    manager.clearGameModel();
    QTRY_VERIFY(released.isNull());
}

QTEST_GUILESS_MAIN(TestGameRouting)
#include "tst_gamerouting.moc"
