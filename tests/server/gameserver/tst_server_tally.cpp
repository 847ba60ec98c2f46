// Who gets which statistic from a manche: the taker, the coincher and the
// surcoincher each get their own counters, both players of a capot team
// their capot, and belote keeps only capots.
#include "GameTally.h"

#include <QtTest>

using namespace coinche;

namespace {

// Builds a contract with only the fields the tally tests vary. A seat of -1 means nobody coinched
// or surcoinched, and the trump is fixed because no row here depends on it.
Contract contract(int taker, int code, int coincher = -1, int surcoincher = -1)
{
    Contract c;
    c.taker = taker;
    c.code = code;
    c.trump = TrumpPique;
    c.coincher = coincher;
    c.surcoincher = surcoincher;
    return c;
}

// A capotTeam of -1 means neither side took every trick. Teams are numbered from 0, so team 1 is
// seats 1 and 3, as the capot rows below show.
MancheResult result(bool made, int capotTeam = -1)
{
    MancheResult r;
    r.contractMade = made;
    r.capotTeam = capotTeam;
    return r;
}

// The counters of one seat as a flat list, in declaration order.
QList<int> flat(const PlayerGameCounters& c)
{
    // The order here must stay that of the column header in oneManche_data(), since each expected
    // row is compared with this list by position.
    return {c.coincheAttempts,     c.coincheSuccess,     c.annoncesCoinchees,    c.annoncesCoincheesGagnees,
            c.surcoincheAttempts,  c.surcoincheSuccess,  c.annoncesSurcoinchees, c.annoncesSurcoincheesGagnees,
            c.capotRealises,       c.capotAnnoncesTentes, c.capotAnnoncesRealises, c.generaleAttempts,
            c.generaleSuccess};
}

} // namespace

// Makes both types usable as QTest columns and in QFETCH. The macro has to stand at global scope,
// outside the anonymous namespace.
Q_DECLARE_METATYPE(coinche::Contract)
Q_DECLARE_METATYPE(coinche::MancheResult)

class ServerTallyTest : public QObject {
    Q_OBJECT
private slots:
    void oneManche_data();
    void oneManche();
    void manchesAddUp();
};

void ServerTallyTest::oneManche_data()
{
    QTest::addColumn<bool>("belote");
    QTest::addColumn<Contract>("played");
    QTest::addColumn<MancheResult>("outcome");
    QTest::addColumn<QList<QList<int>>>("seats");
    // Thirteen zeros, one for each counter in flat(). Each row below lists four such seats, from
    // seat 0 to seat 3.
    const QList<int> none(13, 0);
    //                         co cs ac acg sa ss as asg cr cat car ga gs
    QTest::newRow("plain contract made") << false << contract(0, 3) << result(true)
        << QList<QList<int>>{none, none, none, none};
    // Seat 0 takes, seat 1 coinches and the contract fails: seat 1 gets an attempt and a success,
    // while seat 0 only counts one coinched contract, not a won one.
    QTest::newRow("coinche that beats the contract") << false << contract(0, 3, 1) << result(false)
        << QList<QList<int>>{{0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, none, none};
    QTest::newRow("coinched contract made anyway") << false << contract(2, 5, 3) << result(true)
        << QList<QList<int>>{none, none, {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    // Three seats score at once: the taker wins a coinched contract, seat 1 has a failed coinche
    // that was also surcoinched, and seat 2 has a successful surcoinche.
    QTest::newRow("surcoinche by the partner, made") << false << contract(0, 4, 1, 2) << result(true)
        << QList<QList<int>>{{0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0},
                             {0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0}, none};
    // Seat 1 is both taker and surcoincher, so both roles land in the same row. Seat 2, whose
    // coinche was surcoinched and still won, gets that as its own pair of counters.
    QTest::newRow("surcoinche that fails") << false << contract(1, 4, 2, 1) << result(false)
        << QList<QList<int>>{none, {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
                             {1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0}, none};
    // Seats 1 and 3 both get the capot made, but only the taker, seat 3, gets the announced
    // attempt and its success.
    QTest::newRow("capot announced and made") << false << contract(3, bidcode::Capot) << result(true, 1)
        << QList<QList<int>>{none, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, none,
                             {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0}};
    // The capot goes to the team that took the tricks, even when the taker sits on the other side.
    QTest::newRow("defence takes every trick") << false << contract(0, 2) << result(false, 1)
        << QList<QList<int>>{none, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, none,
                             {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}};
    QTest::newRow("générale failed") << false << contract(2, bidcode::Generale) << result(false)
        << QList<QList<int>>{none, none, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, none};
    QTest::newRow("belote capot") << true << contract(1, bidcode::Prendre) << result(true, 1)
        << QList<QList<int>>{none, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}, none,
                             {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0}};
}

// Each row starts from a new tally, so nothing carries over. QCOMPARE leaves the function at the
// first seat that differs.
void ServerTallyTest::oneManche()
{
    QFETCH(bool, belote);
    QFETCH(Contract, played);
    QFETCH(MancheResult, outcome);
    QFETCH(QList<QList<int>>, seats);
    GameTally tally(belote ? Mode::Belote : Mode::Coinche);
    tally.addManche(played, outcome);
    for (int s = 0; s < 4; ++s) QCOMPARE(flat(tally.seat(s)), seats[s]);
}

// Counters accumulate over manches in one tally. Seat 1 coinches twice and wins once, giving 2
// attempts and 1 success; seat 0 is coinched twice and makes one, giving 2 and 1.
void ServerTallyTest::manchesAddUp()
{
    GameTally tally(Mode::Coinche);
    tally.addManche(contract(0, 3, 1), result(false));
    tally.addManche(contract(0, 3, 1), result(true));
    // The roles are reversed here, so seat 0 also gets a coincher's counters: one attempt, no
    // success, kept apart from what it earned as taker.
    tally.addManche(contract(1, 3, 0), result(true));
    QCOMPARE(tally.seat(1).coincheAttempts, 2);
    QCOMPARE(tally.seat(1).coincheSuccess, 1);
    QCOMPARE(tally.seat(0).annoncesCoinchees, 2);
    QCOMPARE(tally.seat(0).annoncesCoincheesGagnees, 1);
    QCOMPARE(tally.seat(0).coincheAttempts, 1);
    QCOMPARE(tally.seat(0).coincheSuccess, 0);
}

QTEST_GUILESS_MAIN(ServerTallyTest)
#include "tst_server_tally.moc"
