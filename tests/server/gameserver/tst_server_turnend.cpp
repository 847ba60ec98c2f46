// The end of a turn of the event loop: deferred steps run after the work
// that handed them over, in order, with those they hand over in turn; the
// tasks left for last (the links' writes) after all of them; nothing runs
// for an object that is gone; and an endless chain of steps yields the loop
// after its budget instead of holding it.
#include "TurnEnd.h"

#include <QtTest>

#include <memory>

class ServerTurnEndTest : public QObject {
    Q_OBJECT
private slots:
    void stepsThenLastTasksInOrder();
    void runPendingRunsNowButNotWithinItself();
    void goneContextRunsNothing();
    void endlessChainYieldsAfterItsBudget();
};

void ServerTurnEndTest::stepsThenLastTasksInOrder()
{
    QObject context;
    QStringList ran;
    TurnEnd& end = TurnEnd::here();
    end.last(&context, [&] { ran << "write"; });
    end.later(&context, [&] {
        ran << "step 1";
        end.later(&context, [&] { ran << "step 3, handed over by step 1"; });
        end.last(&context, [&] { ran << "write again"; });
    });
    end.later(&context, [&] { ran << "step 2"; });
    QVERIFY(ran.isEmpty());  // nothing before the work under way returns

    QCoreApplication::sendPostedEvents();  // one turn's end
    QCOMPARE(ran, (QStringList{"step 1", "step 2", "step 3, handed over by step 1", "write", "write again"}));
}

// A link that has handled its messages runs what they set off at once; a
// call from inside that run (a step that reads) leaves the order alone.
void ServerTurnEndTest::runPendingRunsNowButNotWithinItself()
{
    QObject context;
    QStringList ran;
    TurnEnd& end = TurnEnd::here();
    end.later(&context, [&] {
        ran << "step 1";
        end.later(&context, [&] { ran << "step 3"; });
        end.runPending();
        ran << "after the inner call";
    });
    end.later(&context, [&] { ran << "step 2"; });
    end.last(&context, [&] { ran << "write"; });
    end.runPending();
    QCOMPARE(ran, (QStringList{"step 1", "after the inner call", "step 2", "step 3", "write"}));
    ran.clear();
    QCoreApplication::sendPostedEvents();  // the turn's own run finds nothing left
    QVERIFY(ran.isEmpty());
}

void ServerTurnEndTest::goneContextRunsNothing()
{
    auto gone = std::make_unique<QObject>();
    QObject stays;
    QStringList ran;
    TurnEnd::here().later(gone.get(), [&] { ran << "gone's step"; });
    TurnEnd::here().last(gone.get(), [&] { ran << "gone's write"; });
    TurnEnd::here().later(&stays, [&] { ran << "step"; });
    gone.reset();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(ran, QStringList{"step"});
}

void ServerTurnEndTest::endlessChainYieldsAfterItsBudget()
{
    QObject context;
    int steps = 0, writes = 0;
    bool chainStops = false;
    std::function<void()> step = [&] {
        ++steps;
        if (!chainStops) TurnEnd::here().later(&context, step);
    };
    TurnEnd::here().later(&context, step);
    TurnEnd::here().last(&context, [&] { ++writes; });

    QCoreApplication::sendPostedEvents();
    QCOMPARE(steps, TurnEnd::kStepBudget);
    QCOMPARE(writes, 1);  // what the budgeted steps sent still leaves this turn
    QCoreApplication::sendPostedEvents();
    QCOMPARE(steps, 2 * TurnEnd::kStepBudget);
    chainStops = true;
    QTRY_COMPARE(steps, 2 * TurnEnd::kStepBudget + 1);
}

QTEST_GUILESS_MAIN(ServerTurnEndTest)
#include "tst_server_turnend.moc"
