// The game log kept for reviews, fed by real engine games in the order the
// server feeds it (a bid as the players saw it, the window's silent passes
// left out, a redeal, the belote completion, each card and trick, each
// manche's end), gives the manches of the record byte for byte as stored in
// tests/data/archive_log_games.json: the client reads those bytes, so a
// change of how the log is kept must not change one of them. The games
// cover redeals, coinche à la volée, surcoinche, windows closed by the
// clock, belote-rebelote, belote redeals and games stopped half-way.
//
// COINCHE_WRITE_ARCHIVE_FIXTURE=<file> first writes the fixture from the
// current code (only for a change of the record's format itself).
#include "GameArchiveLog.h"

#include <coinche/fair_deal.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <random>

using namespace coinche;

namespace {

struct Script {
    Mode mode;
    uint32_t seed;
    int targetScore;
    int stopAfterSteps;  // -1: to the game's end
};

// Plays a whole game (or its first steps) with choices drawn from `seed`
// and feeds the log as GameSession does.
QJsonArray playedLog(const Script& script)
{
    std::mt19937 rng(script.seed);
    auto draw = [&rng](uint32_t n) { return n == 0 ? 0u : uint32_t(rng() % n); };
    fair::Bytes32 seed{};
    for (size_t i = 0; i < seed.size(); ++i) seed[i] = uint8_t(rng());
    const auto key = fair::dealKey(seed, {"", "", "", ""});
    Game game(script.mode, [key](uint32_t n) { return fair::derivedDeck(key, n); }, int(draw(4)));
    game.setTargetScore(script.targetScore);
    GameArchiveLog log(script.mode);
    log.dealt(game);

    for (int step = 0; game.phase() != Phase::GameOver && step != script.stopAfterSteps; ++step) {
        if (game.phase() == Phase::Bidding) {
            const bool windowWasOpen = game.surcoincheWindowOpen();
            int seat = game.currentSeat();
            Bid bid;
            if (windowWasOpen) {
                if (draw(10) < 3) {  // the clock closes the window: nothing is shown
                    game.closeSurcoincheWindow();
                    continue;
                }
                const int taker = game.contract().taker;
                seat = draw(2) == 0 ? taker : (taker + 2) & 3;
                const BidList bids = game.legalBids(seat);
                if (bids.empty()) continue;
                bid = bids[draw(uint32_t(bids.size()))];
            } else {
                // A defender may coinche out of turn.
                for (int s = 0; s < kSeatCount && bid.code == bidcode::None; ++s)
                    for (const Bid& legal : game.legalBids(s))
                        if (s != seat && legal.code == bidcode::Coinche && draw(8) == 0) {
                            seat = s;
                            bid = legal;
                        }
                if (bid.code == bidcode::None) {
                    // Mostly passes, else one of the lowest bids offered.
                    const BidList bids = game.legalBids(seat);
                    BidList others;
                    bool pass = false;
                    for (const Bid& legal : bids) {
                        const bool isPass = legal.code == bidcode::Passe || legal.code == bidcode::None;
                        if (isPass) bid = legal;
                        else others.push_back(legal);
                        pass |= isPass;
                    }
                    // Belote passes more: a redeal needs eight of them.
                    if (!pass || (!others.empty() && draw(100) >= (script.mode == Mode::Belote ? 80u : 55u)))
                        bid = others[draw(std::min<uint32_t>(3, uint32_t(others.size())))];
                }
            }
            if (game.applyBid(seat, bid.code, bid.suit) != Error::None) qFatal("refused bid %d", bid.code);
            if (!(windowWasOpen && bid.code == bidcode::Passe)) log.bid(seat, bid.code, bid.suit);
            bool redeal = false, auctionEnd = false;
            for (const Event& event : game.events()) {
                redeal |= event.kind == Event::Redeal;
                auctionEnd |= event.kind == Event::AuctionEnd;
            }
            if (redeal) {
                log.redealt();
                log.dealt(game);
            } else if (auctionEnd && script.mode == Mode::Belote) {
                log.completed(game);
            }
            continue;
        }
        const int seat = game.currentSeat();
        CardSet legal = game.legalCards(seat);
        for (uint32_t skip = draw(uint32_t(countOf(legal))); skip > 0; --skip) popLowest(legal);
        const Card card = popLowest(legal);
        if (game.playCard(seat, card) != Error::None) qFatal("refused card");
        log.played(seat, card);
        for (const Event& event : game.events()) {
            if (event.kind == Event::Belote || event.kind == Event::Rebelote) log.beloteAnnounced(event.seat);
            if (event.kind == Event::TrickEnd) log.trickWon(event.seat, event.value);
        }
        if (game.phase() == Phase::MancheOver || game.phase() == Phase::GameOver) {
            log.mancheEnded(game);
            if (game.phase() == Phase::MancheOver) {
                game.nextManche();
                log.dealt(game);
            }
        }
    }
    return log.manches();
}

QByteArray compact(const QJsonArray& manches) { return QJsonDocument(manches).toJson(QJsonDocument::Compact); }

// Whole games, then games stopped in an auction, in a trick, between two
// tricks, right after a belote completion.
std::vector<std::pair<QString, Script>> cases()
{
    std::vector<std::pair<QString, Script>> all = {
        {"coinche-1", {Mode::Coinche, 1, 1000, -1}},
        {"coinche-2", {Mode::Coinche, 2, 1000, -1}},
        {"belote-1", {Mode::Belote, 1, 500, -1}},
        {"belote-2", {Mode::Belote, 2, 500, -1}},
    };
    for (const int stop : {0, 3, 45, 56, 58, 62, 101})
        all.push_back({QStringLiteral("coinche-stopped-%1").arg(stop), {Mode::Coinche, 7, 1000, stop}});
    for (const int stop : {0, 8, 15, 17, 23, 47})
        all.push_back({QStringLiteral("belote-stopped-%1").arg(stop), {Mode::Belote, 7, 500, stop}});
    return all;
}

QString fixturePath() { return QStringLiteral(COINCHE_TEST_DATA_DIR "/archive_log_games.json"); }

} // namespace

Q_DECLARE_METATYPE(Script)

class ServerArchiveLogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void keptAsBefore_data();
    void keptAsBefore();
    void fixtureCoversEveryKindOfDeal();

private:
    QJsonObject fixture_;
};

void ServerArchiveLogTest::keptAsBefore_data()
{
    QTest::addColumn<Script>("script");
    for (const auto& [tag, script] : cases()) QTest::newRow(qPrintable(tag)) << script;
}

void ServerArchiveLogTest::initTestCase()
{
    if (const QString out = qEnvironmentVariable("COINCHE_WRITE_ARCHIVE_FIXTURE"); !out.isEmpty()) {
        // One game a line.
        QByteArray text = "{\n";
        const auto all = cases();
        for (size_t i = 0; i < all.size(); ++i)
            text += "\"" + all[i].first.toUtf8() + "\": " + compact(playedLog(all[i].second)) +
                    (i + 1 < all.size() ? ",\n" : "\n");
        QFile file(out);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text + "}\n");
        qInfo("fixture written to %s", qPrintable(out));
    }
    QFile file(fixturePath());
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(fixturePath()));
    QJsonParseError error;
    fixture_ = QJsonDocument::fromJson(file.readAll(), &error).object();
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
}

void ServerArchiveLogTest::keptAsBefore()
{
    QFETCH(Script, script);
    const QJsonArray manches = playedLog(script);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QVERIFY2(fixture_.contains(name), qPrintable(name + " is not in the fixture"));
    QCOMPARE(compact(manches), compact(fixture_.value(name).toArray()));
}

// The fixture is worth only what its games show: each kind of deal the log
// tells apart is in it.
void ServerArchiveLogTest::fixtureCoversEveryKindOfDeal()
{
    QSet<QString> seen;
    for (auto it = fixture_.constBegin(); it != fixture_.constEnd(); ++it) {
        const QString mode = it.key().section('-', 0, 0);
        for (const QJsonValue& value : it.value().toArray()) {
            const QJsonObject manche = value.toObject();
            const QJsonArray tricks = manche["tricks"].toArray();
            const bool finished = manche.value("finished").toBool(true);
            if (!manche.contains("contract") && finished) {
                seen << mode + " redeal";
                if (manche["hands"].toArray()[0].toArray().size() == 5) seen << mode + " redeal of five cards";
            }
            if (manche.contains("contract")) seen << QStringLiteral("%1 coinche level %2").arg(mode).arg(manche["contract"]["coinche"].toInt());
            if (manche["belote"].toInt() >= 0) seen << mode + " belote announced";
            if (manche.contains("taker")) seen << mode + " completion";
            if (!finished && tricks.isEmpty()) seen << mode + " stopped before the play";
            if (!finished && !tricks.isEmpty()) {
                const QJsonObject last = tricks.last().toObject();
                seen << mode + (last["winner"].toInt() == -1 ? " stopped in a trick" : " stopped between tricks");
            }
        }
    }
    const QStringList wanted = {
        "coinche redeal", "coinche coinche level 0", "coinche coinche level 1", "coinche coinche level 2",
        "coinche belote announced", "coinche stopped before the play", "coinche stopped in a trick",
        "coinche stopped between tricks", "belote redeal", "belote redeal of five cards", "belote completion",
        "belote belote announced", "belote stopped before the play", "belote stopped in a trick",
        "belote stopped between tricks"};
    for (const QString& kind : wanted) QVERIFY2(seen.contains(kind), qPrintable(kind));
}

QTEST_GUILESS_MAIN(ServerArchiveLogTest)
#include "tst_server_archivelog.moc"
