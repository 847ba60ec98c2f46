// Replays a coinche game recorded from coinche-server (tools/recording)
// through the game model, draining every deferred step on a manual clock, and
// compares the model's cost per message with the cost of merely parsing the
// same frames.
#include "GameModel.h"
#include "HandModel.h"
#include "JsonFields.h"
#include "ManualScheduler.h"
#include "ProcessMemory.h"

#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// One frame turned into the model call the connection layer makes for it.
using ModelCall = std::function<void(GameModel &)>;

// What load gets from the file. frames holds every non-empty line, while calls holds only the
// messages decode maps to the model, in file order. The three objects stay empty when their
// message never occurs.
struct Recording
{
    QList<QByteArray> frames;
    QJsonObject gameFound;
    QJsonObject lastMancheFinished;
    QJsonObject gameOver;
    std::vector<ModelCall> calls;
};

// Builds the payload once, at load time, and captures it by value. The call therefore outlives the
// message it came from and can run again in each replay without adding the cost of decoding to the
// timing.
ModelCall action(int seat, const QString &name, const QJsonObject &data)
{
    const QVariant payload = QVariant::fromValue(data);
    return [seat, name, payload](GameModel &model) { model.receivePlayerAction(seat, name, payload); };
}

// Copies integer fields under their own names. Every listed key ends up in the result, even one
// the message lacks.
QJsonObject pick(const QJsonObject &message, std::initializer_list<const char *> keys)
{
    QJsonObject data;
    for (const char *key : keys)
        data.insert(QLatin1String(key), jsonfield::readInt(message, QLatin1String(key)));
    return data;
}

// Maps a message to a model call by its type, renaming fields where the model uses other names.
// Seat -1 is passed for messages that carry no single player's action.
ModelCall decode(const QJsonObject &m)
{
    using jsonfield::readInt;
    const QString type = jsonfield::readString(m, "type"_L1);
    if (type == "gameState"_L1)
        return [m](GameModel &model) { model.updateGameState(m); };
    // For example, playerIndex 1 with cardIndex 3, cardValue 5 and cardSuit 2 becomes a playCard
    // action for seat 1 with index 3, value 5 and suit 2.
    if (type == "cardPlayed"_L1)
        return action(readInt(m, "playerIndex"_L1), u"playCard"_s,
                      {{"index", readInt(m, "cardIndex"_L1)}, {"value", readInt(m, "cardValue"_L1)},
                       {"suit", readInt(m, "cardSuit"_L1)}});
    if (type == "bidMade"_L1)
        return action(readInt(m, "playerIndex"_L1), u"makeBid"_s,
                      {{"value", readInt(m, "bidValue"_L1)}, {"suit", readInt(m, "suit"_L1)}});
    // The winner of the trick is passed both as the seat and inside the payload.
    if (type == "pliFinished"_L1)
        return action(readInt(m, "winnerId"_L1), type,
                      pick(m, {"winnerId", "scoreMancheTeam1", "scoreMancheTeam2"}));
    if (type == "mancheFinished"_L1)
        return action(-1, type, pick(m, {"scoreTotalTeam1", "scoreTotalTeam2", "scoreMancheTeam1",
                                         "scoreMancheTeam2", "capotTeam"}));
    if (type == "gameOver"_L1)
        return action(-1, type, pick(m, {"winner", "scoreTeam1", "scoreTeam2"}));
    if (type == "newManche"_L1)
        return action(-1, type,
                      {{"playerPosition", readInt(m, "playerPosition"_L1)},
                       {"biddingPlayer", readInt(m, "biddingPlayer"_L1)},
                       {"currentPlayer", readInt(m, "currentPlayer"_L1)},
                       {"myCards", jsonfield::readArray(m, "myCards"_L1)}});
    // One branch serves every type that begins with surcoinche. Only surcoincheTimeout gets an
    // empty payload; the others carry timeLeft.
    if (type.startsWith("surcoinche"_L1))
        return action(-1, type, type == "surcoincheTimeout"_L1
                                    ? QJsonObject()
                                    : QJsonObject{{"timeLeft", readInt(m, "timeLeft"_L1)}});
    if (type == "belote"_L1 || type == "rebelote"_L1)
        return action(readInt(m, "playerIndex"_L1), type, {});
    if (type == "emojiReaction"_L1)
        return action(readInt(m, "playerIndex"_L1), type, {{"emojiId", readInt(m, "emojiId"_L1)}});
    // An empty function tests as false, which is how load knows to leave the message out of the
    // calls.
    return {}; // not for the model (e.g. newMancheAnimation)
}

// Reads one JSON message per line. A file that cannot be opened ends the program through qFatal,
// so no benchmark runs on an empty recording.
Recording load()
{
    Recording recording;
    QFile file(QStringLiteral(RECORDING_PATH));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", RECORDING_PATH);
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // Stored before any filtering, so that parseFrames also measures the messages the model
        // never receives.
        recording.frames.append(line);
        const QJsonObject message = QJsonDocument::fromJson(line).object();
        const QString type = message.value("type"_L1).toString();
        // This message sets the game up through initOnlineGame in replay, so it must not become a
        // call as well.
        if (type == "gameFound"_L1) {
            recording.gameFound = message;
            continue;
        }
        // Each round's result overwrites the one before, leaving the final totals. Both kinds of
        // message are still decoded below, since the model needs them too.
        if (type == "mancheFinished"_L1)
            recording.lastMancheFinished = message;
        else if (type == "gameOver"_L1)
            recording.gameOver = message;
        if (ModelCall call = decode(message))
            recording.calls.push_back(std::move(call));
    }
    return recording;
}

// Sets the game up first, then runs the calls in recorded order. The clock must be the one the
// model was built with, or its deferred steps would not be drained.
void replay(const Recording &recording, GameModel &model, ManualScheduler &clock)
{
    const QJsonObject &found = recording.gameFound;
    model.initOnlineGame(jsonfield::readInt(found, "playerPosition"_L1),
                         jsonfield::readArray(found, "myCards"_L1),
                         jsonfield::readArray(found, "opponents"_L1), u"Moi"_s, false);
    clock.runUntilIdle();
    for (const ModelCall &call : recording.calls) {
        call(model);
        // Finishes the steps this message deferred before the next one arrives, so the result does
        // not depend on real time.
        clock.runUntilIdle();
    }
}

// The clock is declared before the model and so destroyed after it, because the model holds a
// pointer to it.
void replay(const Recording &recording)
{
    ManualScheduler clock;
    GameModel model(nullptr, &clock);
    replay(recording, model, clock);
}

void silence(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

class BenchGameReplay : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        recording_ = load();
        // Logged before the handler is replaced, as silence drops information messages.
        qInfo("%lld frames, %zu model calls", qlonglong(recording_.frames.size()),
              recording_.calls.size());
        // The model's information logs would dominate the measurement.
        previousHandler_ = qInstallMessageHandler(silence);
    }
    void cleanupTestCase() { qInstallMessageHandler(previousHandler_); }

    // Not timed: the replay must end where the server's game ended, or the
    // timings below would measure a model that went astray.
    void replayReachesTheRecordedEnd()
    {
        const Recording &r = recording_;
        // Without these three messages the comparisons below would read fields from empty objects.
        QVERIFY2(!r.gameFound.isEmpty() && !r.gameOver.isEmpty() && !r.lastMancheFinished.isEmpty(),
                 "the recording must hold a whole game, from gameFound to gameOver");
        ManualScheduler clock;
        GameModel model(nullptr, &clock);
        // Must be attached before the replay, since a spy records only what is emitted after its
        // creation.
        QSignalSpy over(&model, &GameModel::gameOver);
        replay(r, model, clock);

        // A failed comparison returns from the test, so first() below is reached only when the
        // signal was recorded.
        QCOMPARE(over.count(), 1);
        QCOMPARE(over.first().at(0).toInt(), jsonfield::readInt(r.gameOver, "winner"_L1));
        QCOMPARE(over.first().at(1).toInt(), jsonfield::readInt(r.gameOver, "scoreTeam1"_L1));
        QCOMPARE(over.first().at(2).toInt(), jsonfield::readInt(r.gameOver, "scoreTeam2"_L1));
        // The totals are compared with the last round's message, while the signal's scores are
        // compared with the gameOver message.
        QCOMPARE(model.scoreTotalTeam1(), jsonfield::readInt(r.lastMancheFinished, "scoreTotalTeam1"_L1));
        QCOMPARE(model.scoreTotalTeam2(), jsonfield::readInt(r.lastMancheFinished, "scoreTotalTeam2"_L1));
        // Every card dealt was played and every trick cleared away.
        for (HandModel *hand : {model.player0Hand(), model.player1Hand(), model.player2Hand(),
                                model.player3Hand()})
            QCOMPARE(hand->count(), 0);
        QVERIFY(model.currentPli().isEmpty());
    }

    // The baseline for replayGame: JSON parsing alone, over all frames and without a model.
    void parseFrames()
    {
        // Using the result of each parse gives the loop something to check. The count grows over
        // all benchmark passes, so only its being positive is tested.
        int objects = 0;
        QBENCHMARK {
            for (const QByteArray &frame : std::as_const(recording_.frames))
                objects += QJsonDocument::fromJson(frame).isObject();
        }
        QVERIFY(objects > 0);
    }

    // Times building the clock and model, every call with its deferred steps, and their
    // destruction. The messages were decoded in load, so parsing is not included.
    void replayGame()
    {
        QBENCHMARK {
            replay(recording_);
        }
    }

    void residentMemoryAcrossReplays()
    {
        // The first replay brings in memory that is allocated once and kept, so the later reading
        // shows what repeated games add.
        replay(recording_);
        const long afterOne = residentKilobytes();
        // Starts at 1 because one replay has already run: nine more make ten.
        for (int i = 1; i < 10; ++i)
            replay(recording_);
        const long afterTen = residentKilobytes();
        fprintf(stderr, "VmRSS after 1 replay: %ld KiB, after 10 replays: %ld KiB\n", afterOne,
                afterTen);
        // Checks only that a reading was obtained; the growth is printed for the reader to judge.
        QVERIFY(afterOne > 0);
    }

private:
    Recording recording_;
    // Put back in cleanupTestCase, so that the silent handler does not outlast the benchmarks.
    QtMessageHandler previousHandler_ = nullptr;
};

QTEST_GUILESS_MAIN(BenchGameReplay)
#include "bench_game_replay.moc"
