#pragma once
// Slows down repeated failures under one key (an account's address, a
// peer's network address): a few failures inside a window are free, then
// each further failure imposes a pause that doubles up to a cap. A success
// clears the key. Kept in memory: a restart forgives, which is acceptable
// for pauses of minutes.
#include "Clock.h"

#include <QHash>
#include <QString>

class AttemptThrottle {
public:
    struct Limits {
        int freeFailures = 5;
        qint64 windowMs = 15 * 60 * 1000;
        qint64 firstPauseMs = 30 * 1000;
        qint64 maxPauseMs = 15 * 60 * 1000;
    };

    AttemptThrottle(Limits limits, Clock clock);

    // Milliseconds left before `key` may try again; 0 when it may now.
    qint64 pauseLeft(const QString& key) const;
    // Failures `key` may still have before the pauses start.
    int failuresLeft(const QString& key) const;
    void recordFailure(const QString& key);
    void recordSuccess(const QString& key);

private:
    struct Entry {
        int failures = 0;
        qint64 firstFailureAt = 0;
        qint64 blockedUntil = 0;
    };
    void forgetStale();

    Limits limits_;
    Clock clock_;
    QHash<QString, Entry> entries_;
    qsizetype pruneAt_ = 10000;
};
