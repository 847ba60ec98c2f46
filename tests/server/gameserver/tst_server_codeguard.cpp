// Wrong lobby codes: each guesser's pauses, an address's flood count, and
// the server-wide budget past which only first tries are checked, on a
// clock the test moves.
#include "LobbyCodeGuard.h"

#include <QtTest>

namespace {

constexpr qint64 kMinute = 60 * 1000;

LobbyCodeGuard::Guesser guesser(quint64 link, const QString& name, const QString& address)
{
    return {link, name, QHostAddress(address)};
}

// Someone else entirely: its own link, name and IPv4 address.
LobbyCodeGuard::Guesser stranger(int n)
{
    return guesser(100000 + n, QStringLiteral("inconnu%1").arg(n), QHostAddress(quint32(0x0a000000 + n)).toString());
}

} // namespace

Q_DECLARE_METATYPE(LobbyCodeGuard::Guesser)

class LobbyCodeGuardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { limits_ = LobbyCodeGuard::Limits{5, 50, 30 * 1000, 10, 10 * kMinute}; }
    void budgetRefusesOnlyRecentGuessers_data();
    void budgetRefusesOnlyRecentGuessers();
    void guessersAndFloodsPause_data();
    void guessersAndFloodsPause();
    void distributedGuessingIsBounded_data();
    void distributedGuessingIsBounded();

private:
    qint64 now_ = 1'000'000'000;
    LobbyCodeGuard::Limits limits_;
    LobbyCodeGuard make() { return LobbyCodeGuard(limits_, [this] { return now_; }); }
};

// One wrong code from `before`, then `others` wrong codes from strangers,
// then the question for `probe`.
void LobbyCodeGuardTest::budgetRefusesOnlyRecentGuessers_data()
{
    QTest::addColumn<LobbyCodeGuard::Guesser>("before");
    QTest::addColumn<qint64>("sinceBefore");
    QTest::addColumn<int>("others");
    QTest::addColumn<qint64>("sinceOthers");
    QTest::addColumn<LobbyCodeGuard::Guesser>("probe");
    QTest::addColumn<bool>("checked");

    const auto mine = guesser(1, "Devin", "192.0.2.7");
    QTest::newRow("budget left: a guesser's second try") << mine << qint64(0) << 8 << qint64(0) << mine << true;
    QTest::newRow("budget spent: same link") << mine << qint64(0) << 9 << qint64(0) << mine << false;
    QTest::newRow("budget spent: same name, new link, new address")
        << mine << qint64(0) << 9 << qint64(0) << guesser(2, "Devin", "198.51.100.1") << false;
    QTest::newRow("budget spent: same address, new link and name")
        << mine << qint64(0) << 9 << qint64(0) << guesser(2, "Amie", "192.0.2.7") << false;
    QTest::newRow("budget spent: first try from elsewhere")
        << mine << qint64(0) << 9 << qint64(0) << guesser(2, "Amie", "198.51.100.1") << true;
    QTest::newRow("budget spent: a first try even before any guess")
        << stranger(999) << qint64(0) << 10 << qint64(0) << guesser(2, "Amie", "198.51.100.1") << true;
    QTest::newRow("budget spent: own wrong code no longer recent")
        << mine << 10 * kMinute << 10 << qint64(0) << mine << true;
    QTest::newRow("budget spent: own wrong code recent at the limit")
        << mine << 10 * kMinute - 1 << 10 << qint64(0) << mine << false;
    QTest::newRow("budget back after a minute") << mine << qint64(0) << 9 << kMinute << mine << true;
    QTest::newRow("budget still spent just inside the minute") << mine << qint64(0) << 9 << kMinute - 1 << mine << false;

    const auto v6 = guesser(1, "Devin", "2001:db8:1:2::7");
    QTest::newRow("IPv6: same /64, new link and name")
        << v6 << qint64(0) << 9 << qint64(0) << guesser(2, "Amie", "2001:db8:1:2:ffff::1") << false;
    QTest::newRow("IPv6: another /64")
        << v6 << qint64(0) << 9 << qint64(0) << guesser(2, "Amie", "2001:db8:1:3::7") << true;
    QTest::newRow("IPv4 mapped in IPv6 is the IPv4 address")
        << mine << qint64(0) << 9 << qint64(0) << guesser(2, "Amie", "::ffff:192.0.2.7") << false;
    QTest::newRow("a nameless link is its link alone")
        << guesser(1, "", "192.0.2.7") << qint64(0) << 9 << qint64(0) << guesser(2, "", "198.51.100.1") << true;
}

void LobbyCodeGuardTest::budgetRefusesOnlyRecentGuessers()
{
    QFETCH(LobbyCodeGuard::Guesser, before);
    QFETCH(qint64, sinceBefore);
    QFETCH(int, others);
    QFETCH(qint64, sinceOthers);
    QFETCH(LobbyCodeGuard::Guesser, probe);
    QFETCH(bool, checked);
    LobbyCodeGuard guard = make();
    QVERIFY(guard.mayTry(before));
    guard.recordWrong(before);
    now_ += sinceBefore;
    for (int i = 0; i < others; ++i) {
        QVERIFY(guard.mayTry(stranger(i)));
        guard.recordWrong(stranger(i));
    }
    now_ += sinceOthers;
    QCOMPARE(guard.mayTry(probe), checked);
}

// The guesser's own bounds, with the server-wide budget out of the way: a
// link or a name pauses after its free wrong codes, an address only after a
// flood's, and a friend behind the paused guesser's address is checked.
void LobbyCodeGuardTest::guessersAndFloodsPause_data()
{
    QTest::addColumn<bool>("newLinkEachTime");
    QTest::addColumn<bool>("newNameEachTime");
    QTest::addColumn<int>("wrongCodes");
    QTest::addColumn<bool>("friendChecked");
    QTest::addColumn<bool>("guesserChecked");
    QTest::newRow("one link, free wrong codes") << false << false << 4 << true << true;
    QTest::newRow("one link, past them") << false << false << 5 << true << false;
    QTest::newRow("one name over new links") << true << false << 5 << true << false;
    QTest::newRow("new link and name each time, below a flood") << true << true << 49 << true << true;
    QTest::newRow("new link and name each time, a flood") << true << true << 50 << false << false;
}

void LobbyCodeGuardTest::guessersAndFloodsPause()
{
    QFETCH(bool, newLinkEachTime);
    QFETCH(bool, newNameEachTime);
    QFETCH(int, wrongCodes);
    QFETCH(bool, friendChecked);
    QFETCH(bool, guesserChecked);
    limits_.perMinute = 0;
    LobbyCodeGuard guard = make();
    LobbyCodeGuard::Guesser last;
    for (int i = 0; i < wrongCodes; ++i) {
        last = guesser(newLinkEachTime ? 1 + i : 1, newNameEachTime ? QStringLiteral("devin%1").arg(i) : "Devin",
                       "192.0.2.7");
        QVERIFY2(guard.mayTry(last), qPrintable(QString::number(i)));
        guard.recordWrong(last);
        now_ += 1000;
    }
    QCOMPARE(guard.mayTry(last), guesserChecked);
    QCOMPARE(guard.mayTry(guesser(9999, "Amie", "192.0.2.7")), friendChecked);
    // Pauses end.
    now_ += 16 * limits_.firstPauseMs;
    QVERIFY(guard.mayTry(last));
}

// A guesser spread over many addresses, a fresh link and name for every
// try, as fast as it likes: over half an hour it gets at most the budget of
// each minute plus one try per address per recent period, and a friend's
// first try is checked throughout.
void LobbyCodeGuardTest::distributedGuessingIsBounded_data()
{
    QTest::addColumn<int>("addresses");
    QTest::newRow("one address") << 1;
    QTest::newRow("100 addresses") << 100;
    QTest::newRow("5000 addresses") << 5000;
}

void LobbyCodeGuardTest::distributedGuessingIsBounded()
{
    QFETCH(int, addresses);
    LobbyCodeGuard guard = make();
    const int minutes = 30;
    const int triesPerSecond = 100;
    int checked = 0;
    int friendsRefused = 0;
    quint64 link = 1;
    for (int second = 0; second < minutes * 60; ++second) {
        for (int t = 0; t < triesPerSecond; ++t) {
            const int n = (second * triesPerSecond + t) % addresses;
            const auto g = guesser(link, QStringLiteral("g%1").arg(link),
                                   QHostAddress(quint32(0x0a000000 + n)).toString());
            ++link;
            if (!guard.mayTry(g)) continue;
            ++checked;
            guard.recordWrong(g);
        }
        if (second % 60 == 30 && !guard.mayTry(guesser(link++, "Amie", QStringLiteral("203.0.113.%1").arg(second / 60))))
            ++friendsRefused;
        now_ += 1000;
    }
    const qint64 periods = (minutes * kMinute + limits_.recentMs - 1) / limits_.recentMs;
    const qint64 bound = qint64(limits_.perMinute) * minutes + qint64(addresses) * periods;
    QVERIFY2(checked <= bound, qPrintable(QStringLiteral("%1 checked, bound %2").arg(checked).arg(bound)));
    QCOMPARE(friendsRefused, 0);
}

QTEST_APPLESS_MAIN(LobbyCodeGuardTest)
#include "tst_server_codeguard.moc"
