#pragma once
// Decides whether a lobby code is checked or answered with the slow-down,
// so that four-character codes cannot be guessed cheaply. Three bounds:
//  - each guesser (its link and its name, so that a new link under the same
//    name brings no fresh tries) has a few free wrong codes, then pauses
//    that double;
//  - a network address pays only past a flood's count, so that a friend
//    behind the same address is not paused by someone else's guesses;
//  - across the whole server, wrong codes have a budget per minute. Once it
//    is spent, a link, name or address with a recent wrong code is refused
//    unchecked while a first try is still checked: rotating addresses then
//    buys one guess per address per recent period, and a friend typing a
//    code for the first time is never locked out.
// Addresses count IPv6 by /64, what one subscriber is commonly given.
#include "AttemptThrottle.h"
#include "Clock.h"

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <deque>

class LobbyCodeGuard {
public:
    struct Limits {
        int perGuesser = 5;                // wrong codes before the first pause
        int perAddress = 50;               // from one address: floods only
        qint64 firstPauseMs = 30 * 1000;   // doubles with each further wrong code
        int perMinute = 60;                // across the server (0: no such bound)
        qint64 recentMs = 10 * 60 * 1000;  // how long a wrong code marks its guesser
    };
    struct Guesser {
        quint64 link = 0;
        QString name;
        QHostAddress address;
    };

    LobbyCodeGuard(Limits limits, Clock clock);

    // False when the code must not even be looked at.
    bool mayTry(const Guesser& guesser) const;
    void recordWrong(const Guesser& guesser);
    // Whether the server-wide budget of the last minute is used up.
    bool budgetSpent() const;

private:
    struct Keys {
        QString link, name, address;
    };
    static Keys keysOf(const Guesser& guesser);
    bool failedRecently(const QString& key, qint64 now) const;
    void forgetOldFailures(qint64 now);

    Limits limits_;
    Clock clock_;
    AttemptThrottle guessers_;
    AttemptThrottle floods_;
    std::deque<qint64> lastWrongCodes_;  // at most perMinute, oldest first
    QHash<QString, qint64> lastFailureOf_;
    qsizetype pruneAt_ = 1024;
};
