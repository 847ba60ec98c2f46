// Sign-in failures: free at first, then pauses that double up to a cap;
// and the sliding windows that cap mails and contact messages.
#include "AttemptThrottle.h"
#include "RateWindow.h"

#include <QtTest>

// Drives AttemptThrottle and RateWindow with a hand-moved clock, so minutes of waiting cost no
// real time. Both read now_ through a lambda, and a slot moves time by adding milliseconds to it
// between calls. Qt runs the slots on one object, so now_ carries over from slot to slot; each
// slot makes its own throttle or window and relies only on time differences.
class AttemptThrottleTest : public QObject {
    Q_OBJECT

private slots:
    void freeFailuresThenDoublingPauses();
    void pauseIsCapped();
    void successClearsTheKey();
    void keysAreIndependent();
    void failuresOutsideTheWindowAreForgotten();
    void rateWindowSlides();

private:
    qint64 now_ = 1'000'000;
    AttemptThrottle::Limits limits_{5, 15 * 60 * 1000, 30 * 1000, 15 * 60 * 1000};
    AttemptThrottle make() { return AttemptThrottle(limits_, [this] { return now_; }); }
};

void AttemptThrottleTest::freeFailuresThenDoublingPauses()
{
    AttemptThrottle t = make();
    for (int i = 0; i < 5; ++i) {
        t.recordFailure("a");
        QCOMPARE(t.pauseLeft("a"), qint64(0));
    }
    t.recordFailure("a");
    QCOMPARE(t.pauseLeft("a"), qint64(30 * 1000));
    now_ += 10 * 1000;
    QCOMPARE(t.pauseLeft("a"), qint64(20 * 1000));
    now_ += 20 * 1000;
    QCOMPARE(t.pauseLeft("a"), qint64(0));
    // A pause that has run out does not reset the count: the seventh failure doubles 30 s to 60 s,
    // and the eighth makes it 120 s.
    t.recordFailure("a");
    QCOMPARE(t.pauseLeft("a"), qint64(60 * 1000));
    now_ += 60 * 1000;
    t.recordFailure("a");
    QCOMPARE(t.pauseLeft("a"), qint64(120 * 1000));
}

void AttemptThrottleTest::pauseIsCapped()
{
    AttemptThrottle t = make();
    for (int i = 0; i < 40; ++i) {
        t.recordFailure("a");
        now_ += 1000;
    }
    QVERIFY(t.pauseLeft("a") <= 15 * 60 * 1000);
    QVERIFY(t.pauseLeft("a") > 14 * 60 * 1000);
}

void AttemptThrottleTest::successClearsTheKey()
{
    AttemptThrottle t = make();
    for (int i = 0; i < 7; ++i) t.recordFailure("a");
    QVERIFY(t.pauseLeft("a") > 0);
    t.recordSuccess("a");
    QCOMPARE(t.pauseLeft("a"), qint64(0));
    // An eighth counted failure would pause for 120 s, so zero here shows that success cleared the
    // count and not just the pause.
    t.recordFailure("a");
    QCOMPARE(t.pauseLeft("a"), qint64(0));
}

void AttemptThrottleTest::keysAreIndependent()
{
    AttemptThrottle t = make();
    for (int i = 0; i < 8; ++i) t.recordFailure("a");
    QVERIFY(t.pauseLeft("a") > 0);
    QCOMPARE(t.pauseLeft("b"), qint64(0));
    t.recordFailure("");  // no key: nothing to remember
    QCOMPARE(t.pauseLeft(""), qint64(0));
}

void AttemptThrottleTest::failuresOutsideTheWindowAreForgotten()
{
    AttemptThrottle t = make();
    for (int i = 0; i < 5; ++i) t.recordFailure("a");
    now_ += 16 * 60 * 1000;
    t.recordFailure("a");
    QCOMPARE(t.pauseLeft("a"), qint64(0));
}

void AttemptThrottleTest::rateWindowSlides()
{
    RateWindow window(3, 60 * 1000, [this] { return now_; });
    QVERIFY(window.tryAcquire("a"));
    now_ += 20 * 1000;
    QVERIFY(window.tryAcquire("a"));
    QVERIFY(window.tryAcquire("a"));
    QVERIFY(!window.tryAcquire("a"));
    QVERIFY(window.tryAcquire("b"));
    now_ += 40 * 1000;  // the first event leaves the window, the others stay
    // The first event is now exactly 60 s old and no longer counts. The refused attempt must not
    // have taken a slot, or this call would fail too.
    QVERIFY(window.tryAcquire("a"));
    QVERIFY(!window.tryAcquire("a"));
}

QTEST_GUILESS_MAIN(AttemptThrottleTest)
#include "tst_accounts_throttle.moc"
