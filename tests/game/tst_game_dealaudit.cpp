// The client's check of the deals it saw: a game streamed as the server
// sends it (dealt by the real derivation and rules engine), verified when
// the seed is revealed; one changed card, a wrong seed or an unused
// contribution is caught and named; the saved record passes or fails the
// command-line verifier the same way.
#include "DealAudit.h"
#include "DealRecord.h"

#include <coinche/fair_deal.h>
#include "EngineCardsJson.h"

#include <coinche/game.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace coinche;

namespace {

// The messages one seat receives during a short coinche game of `deals`
// deals, each one bid of 80 then passes, cards played lowest legal first;
// the first deal is made again after four passes, as a real game may.
struct StreamedGame {
    // The dereference takes for granted that fromHex accepts the text: 64 hex digits, two for each
    // of the 32 bytes.
    fair::Bytes32 seed = *fair::fromHex("5e1f0c2d3b4a69788796a5b4c3d2e1f00f1e2d3c4b5a69788796a5b4c3d2e1f0");
    // Indexed by seat. play() fills in the viewer's entry alone; the other three stay as they are
    // here.
    fair::Contributions contributions{"", "", "", ""};
    int viewer = 2;
    // Kept in sending order and as plain values, so a test can alter, remove or insert a message
    // between play() and feed().
    QList<QPair<QString, QJsonObject>> messages;

    // Runs the rules engine on decks derived from the seed and records what the viewer would be
    // sent. Call it once per object: messages and contributions are not reset.
    void play(const QString &contribution, int deals)
    {
        // This must come before the key is derived, or the decks would not depend on the
        // contribution that the audit later looks for.
        contributions[viewer] = contribution.toStdString();
        const fair::Bytes32 key = fair::dealKey(seed, contributions);
        // The engine asks for a deck by number, so the deal thrown away after four passes and the
        // one that replaces it get different decks from the same key.
        Game game(Mode::Coinche, [key](uint32_t n) { return fair::derivedDeck(key, n); }, 0);
        QJsonArray listed;
        for (const std::string &c : contributions)
            listed.append(QString::fromStdString(c));
        // Only the commitment goes out at the start; the seed itself follows in gameOver, once
        // every card has been played.
        const QString commitment = QString::fromStdString(fair::toHex(fair::commitment(seed)));
        send("gameFound", {{"playerPosition", viewer}, {"myCards", cardsJson(game.hand(viewer))},
                           {"gameMode", "coinche"}, {"dealCommitment", commitment},
                           {"shuffleContributions", listed}, {"dealNumber", int(game.dealNumber())},
                           {"dealFirstSeat", game.firstPlayer()}});
        // Four passes make the engine deal again, so a stream of `deals` played deals holds
        // `deals` + 1 dealt ones.
        for (int i = 0; i < 4; ++i)
            game.applyBid(game.currentSeat(), bidcode::Passe, 0);
        sendNewManche(game);
        for (int deal = 0; deal < deals; ++deal) {
            game.applyBid(game.currentSeat(), 1, wire::suit::Coeur);
            for (int i = 0; i < 3; ++i)
                game.applyBid(game.currentSeat(), bidcode::Passe, 0);
            while (game.phase() == Phase::Playing) {
                // The seat is read before playCard, which moves the turn on.
                const int seat = game.currentSeat();
                const Card card = lowestCard(game.legalCards(seat));
                game.playCard(seat, card);
                send("cardPlayed", {{"playerIndex", seat}, {"cardIndex", 0},
                                    {"cardValue", wireRankOf(card)}, {"cardSuit", wireSuitOf(card)}});
            }
            if (deal + 1 < deals) {
                game.nextManche();
                sendNewManche(game);
            }
        }
        // The winner and scores are fixed values, not the engine's result. What counts here is the
        // seed, with the commitment and contributions repeated.
        send("gameOver", {{"winner", 1}, {"scoreTeam1", 0}, {"scoreTeam2", 0},
                          {"dealSeed", QString::fromStdString(fair::toHex(seed))},
                          {"dealCommitment", commitment}, {"shuffleContributions", listed}});
    }

    // Call it after the engine has dealt, since it reads the new hand, number and first seat. The
    // first seat travels as "biddingPlayer", while gameFound calls it "dealFirstSeat".
    void sendNewManche(const Game &game)
    {
        send("newManche", {{"playerPosition", viewer}, {"biddingPlayer", game.firstPlayer()},
                           {"currentPlayer", game.firstPlayer()}, {"myCards", cardsJson(game.hand(viewer))},
                           {"gameMode", "coinche"}, {"dealNumber", int(game.dealNumber())}});
    }

    void send(const char *type, QJsonObject message)
    {
        message.insert("type", QString::fromLatin1(type));
        messages.append({QString::fromLatin1(type), message});
    }

    void feed(DealAudit &audit) const
    {
        for (const auto &[type, message] : messages)
            audit.observe(type, message);
    }

    // The n-th "cardPlayed" of seat `seat` now carries a card that another
    // seat played in the same deal.
    void changePlayedCard(int seat, int n)
    {
        int seen = 0;
        for (int i = 0; i < messages.size(); ++i) {
            QJsonObject &message = messages[i].second;
            // The order of the tests matters: seen++ comes last, so it counts plays of this seat
            // alone. n starts at 0 and runs over the whole game; n = 5 picks the seat's sixth
            // card.
            if (messages[i].first != "cardPlayed" || message["playerIndex"].toInt() != seat || seen++ != n)
                continue;
            // The scan ends at the first message that is not a play, which keeps the borrowed card
            // within the same deal. If nobody else plays after the chosen card, seen has already
            // passed n, no other play matches and the loop runs out into QFAIL.
            for (int j = i + 1; j < messages.size() && messages[j].first == "cardPlayed"; ++j) {
                const QJsonObject &other = messages[j].second;
                if (other["playerIndex"].toInt() == seat)
                    continue;
                message["cardValue"] = other["cardValue"];
                message["cardSuit"] = other["cardSuit"];
                return;
            }
        }
        // QFAIL returns from this helper alone; the calling test is marked as failed but goes on
        // running.
        QFAIL("no card of another seat after that one");
    }
};

// Runs the command-line verifier on one file and gives back its exit code, with standard output
// followed by standard error in *output. A crash gives -1, which differs from the codes 0, 1 and 2
// the tests expect.
int runVerifier(const QString &path, QString *output)
{
    QProcess verifier;
    verifier.start(QStringLiteral(COINCHE_VERIFY_DEALS), {path});
    verifier.waitForFinished(30000);
    *output = QString::fromUtf8(verifier.readAllStandardOutput() + verifier.readAllStandardError());
    return verifier.exitStatus() == QProcess::NormalExit ? verifier.exitCode() : -1;
}

} // namespace

class TestDealAudit : public QObject
{
    Q_OBJECT
private slots:
    void wholeGameIsVerified()
    {
        DealAudit audit;
        StreamedGame game;
        // The contribution has to come from the same audit that is fed afterwards, because the
        // audit checks that its own contribution was used.
        game.play(audit.nextContribution(), 3);
        QSignalSpy verdicts(&audit, &DealAudit::verdictChanged);
        game.feed(audit);
        QCOMPARE(audit.state(), QStringLiteral("verified"));
        // The deal made again after four passes counts too.
        QCOMPARE(audit.dealsChecked(), 4);
        QCOMPARE(audit.verdictText(),
                 QStringLiteral("Donnes vérifiées : les 4 donnes de la partie suivent le tirage annoncé en début de partie."));
        // A lower bound, so the test does not fix how many times the verdict is announced along
        // the way.
        QVERIFY(verdicts.count() >= 2);
        qInfo("verification of 4 deals: %d µs", audit.checkMicroseconds());
    }

    // "tamper" selects the change made to the stream; "text" is a fragment the verdict must
    // contain, so the right fault has to be named.
    void changedRecordsAreRefused_data()
    {
        QTest::addColumn<int>("tamper");
        QTest::addColumn<QString>("text");
        QTest::newRow("card played by an opponent")
            << 0 << QStringLiteral("ne venait pas de sa main selon le tirage annoncé");
        // The viewer sits at seat 2, so the partner is seat 0 and seats 1 and 3 are the opponents.
        QTest::newRow("card played by the partner")
            << 1 << QStringLiteral("joué par votre partenaire (place 0) ne venait pas de sa main");
        QTest::newRow("seed not the committed one")
            << 2 << QStringLiteral("la graine révélée ne correspond pas à l'engagement");
        QTest::newRow("own contribution left out")
            << 3 << QStringLiteral("votre contribution au tirage n'a pas été retenue");
        QTest::newRow("own hand changed")
            << 4 << QStringLiteral("donne 1, votre main ne correspond pas au tirage annoncé");
    }

    void changedRecordsAreRefused()
    {
        QFETCH(int, tamper);
        QFETCH(QString, text);
        DealAudit audit;
        StreamedGame game;
        const QString sent = audit.nextContribution();
        // In case 3 the game is dealt without the string the audit handed out. Seed, commitment
        // and decks still agree with one another, so the unused contribution is the one thing to
        // report.
        game.play(tamper == 3 ? QString() : sent, 2);
        auto &messages = game.messages;
        if (tamper == 0)
            game.changePlayedCard(3, 5);
        if (tamper == 1)
            game.changePlayedCard(0, 2);
        // The last message is gameOver. Its commitment is left alone, and 64 hex digits keep the
        // new seed well formed, so the refusal comes from the comparison and not from the format.
        if (tamper == 2) {
            // A seed other than the one committed to, restated consistently.
            messages.last().second["dealSeed"] = QString(64, QLatin1Char('7'));
        }
        if (tamper == 4) {
            // Qt's JSON accessors return copies here, so the changed card is written back step by
            // step: card into array, array into message. The first message holds the hand of deal
            // 1, the one passed out.
            QJsonArray cards = messages.first().second["myCards"].toArray();
            QJsonObject card = cards[0].toObject();
            // Adding one gives another suit; Pique goes round to Coeur instead. Either way the
            // suit differs from the dealt one.
            card["suit"] = card["suit"].toInt() == wire::suit::Pique ? wire::suit::Coeur : card["suit"].toInt() + 1;
            cards[0] = card;
            messages.first().second["myCards"] = cards;
        }
        game.feed(audit);
        QCOMPARE(audit.state(), QStringLiteral("mismatch"));
        QVERIFY2(audit.verdictText().startsWith(QStringLiteral("Attention : ")), qPrintable(audit.verdictText()));
        QVERIFY2(audit.verdictText().contains(text), qPrintable(audit.verdictText()));
    }

    void partialDealAfterResumption()
    {
        DealAudit audit;
        StreamedGame game;
        game.play(audit.nextContribution(), 2);
        // Drop everything of the second deal's first trick, then resume with
        // the cards left: the deal is checked as a partial one.
        auto &messages = game.messages;
        int firstPlayOfDeal = -1;
        int deals = 0;
        for (int i = 0; i < messages.size(); ++i) {
            // The counter sits behind &&, so it counts newManche messages alone. The second one
            // opens the second played deal, which is the third deal dealt.
            if (messages[i].first == "newManche" && ++deals == 2) {
                firstPlayOfDeal = i;
                break;
            }
        }
        // Index 0 is gameFound, so a newManche that was found has an index above 0; -1 means the
        // stream held fewer than two.
        QVERIFY(firstPlayOfDeal > 0);
        // Starting from the first gameFound keeps the commitment and the contributions, which
        // newManche does not carry.
        QJsonObject resumed = messages.first().second;
        resumed["reconnection"] = true;
        const QJsonObject newManche = messages[firstPlayOfDeal].second;
        resumed["dealNumber"] = newManche["dealNumber"];
        resumed["dealFirstSeat"] = newManche["biddingPlayer"];
        // The viewer held all but the cards it had already played.
        QJsonArray held = newManche["myCards"].toArray();
        held.removeFirst();
        resumed["myCards"] = held;
        messages.removeAt(firstPlayOfDeal);
        // The resumption takes the exact place of the newManche it replaces, so the plays of that
        // deal still come after it.
        messages.insert(firstPlayOfDeal, {QStringLiteral("gameFound"), resumed});
        game.feed(audit);
        QCOMPARE(audit.state(), QStringLiteral("verified"));
        // One deal passed out and two played make 3: the resumed deal counts once.
        QCOMPARE(audit.dealsChecked(), 3);
    }

    void serverWithoutCommitmentShowsNothing()
    {
        DealAudit audit;
        // With no "dealCommitment" there is nothing to check against, so the state stays "none"
        // and no warning is shown.
        audit.observe("gameFound", {{"playerPosition", 0}, {"myCards", QJsonArray()}});
        audit.observe("gameOver", {{"winner", 1}});
        QCOMPARE(audit.state(), QStringLiteral("none"));
        QVERIFY(audit.verdictText().isEmpty());
    }

    void verifierChecksSavedRecords()
    {
        QTemporaryDir dir;
        DealAudit audit;
        StreamedGame game;
        game.play(audit.nextContribution(), 2);
        game.feed(audit);
        QCOMPARE(audit.state(), QStringLiteral("verified"));
        const QString good = dir.filePath("good.json");
        QVERIFY(audit.saveRecord(good));
        QString output;
        QCOMPARE(runVerifier(good, &output), 0);
        QVERIFY2(output.contains("Donnes vérifiées"), qPrintable(output));

        // The same record with one card played changed.
        QJsonObject record = audit.record();
        // Each level is a copy, so the edit is put back from the inside out: play, plays, deal,
        // deals, record.
        QJsonArray deals = record["deals"].toArray();
        // Index 1 is the first deal with cards played, since deal 1 was passed out; hence "donne
        // 2" in the expected output.
        QJsonObject deal = deals[1].toObject();
        QJsonArray plays = deal["plays"].toArray();
        // Plays 8 to 11 form the third trick, so 9 and 10 are neighbours within it and come from
        // different seats.
        QJsonObject play = plays[9].toObject();
        const QJsonObject other = plays[10].toObject();
        QVERIFY(other["seat"] != play["seat"]);
        play["value"] = other["value"];
        play["suit"] = other["suit"];
        plays[9] = play;
        deal["plays"] = plays;
        deals[1] = deal;
        record["deals"] = deals;
        QCOMPARE(dealrecord::verify(record).outcome, dealrecord::Verdict::Mismatch);
        const QString bad = dir.filePath("bad.json");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(record).toJson());
        // Closing writes out the buffered data before the verifier process opens the file.
        file.close();
        QCOMPARE(runVerifier(bad, &output), 1);
        QVERIFY2(output.contains("Attention : donne 2"), qPrintable(output));

        const QString garbage = dir.filePath("garbage.json");
        QFile junk(garbage);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The closing brace is left out, so this is not valid JSON. Exit code 2, also given for a
        // file that does not exist, keeps an unreadable record apart from a mismatch, which is 1.
        junk.write("{\"format\": \"coinche-deals/1\"");
        junk.close();
        QCOMPARE(runVerifier(garbage, &output), 2);
        QCOMPARE(runVerifier(dir.filePath("missing.json"), &output), 2);
    }
};

QTEST_GUILESS_MAIN(TestDealAudit)
#include "tst_game_dealaudit.moc"
