#include "AttemptThrottle.h"

AttemptThrottle::AttemptThrottle(Limits limits, Clock clock) : limits_(limits), clock_(std::move(clock))
{
}

qint64 AttemptThrottle::pauseLeft(const QString& key) const
{
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd()) return 0;
    return qMax<qint64>(0, it->blockedUntil - clock_());
}

int AttemptThrottle::failuresLeft(const QString& key) const
{
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd() || clock_() - it->firstFailureAt > limits_.windowMs) return limits_.freeFailures;
    return qMax(0, limits_.freeFailures - it->failures);
}

void AttemptThrottle::recordFailure(const QString& key)
{
    if (key.isEmpty()) return;
    forgetStale();
    const qint64 now = clock_();
    Entry& e = entries_[key];
    // A key just inserted has zero failures, and one whose window has passed starts afresh; both
    // take this path.
    if (e.failures == 0 || now - e.firstFailureAt > limits_.windowMs) e = Entry{0, now, 0};
    ++e.failures;
    const int beyond = e.failures - limits_.freeFailures;
    if (beyond > 0) {
        qint64 pause = limits_.firstPauseMs;
        // With the default limits the sixth failure pauses 30 s, the seventh 60 s, and the
        // eleventh reaches 960 s, cut to 900 s below. Stopping at the cap also keeps the doubling
        // from overflowing.
        for (int i = 1; i < beyond && pause < limits_.maxPauseMs; ++i) pause *= 2;
        e.blockedUntil = now + qMin(pause, limits_.maxPauseMs);
        // A locked key stays remembered for as long as it is paused.
        e.firstFailureAt = qMax(e.firstFailureAt, e.blockedUntil - limits_.windowMs);
    }
}

void AttemptThrottle::recordSuccess(const QString& key)
{
    entries_.remove(key);
}

void AttemptThrottle::forgetStale()
{
    // Bounded memory under a spray of distinct keys, at a cost shared out
    // over the insertions: the next sweep waits until the table has doubled.
    if (entries_.size() < pruneAt_) return;
    const qint64 now = clock_();
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->firstFailureAt > limits_.windowMs && it->blockedUntil <= now)
            it = entries_.erase(it);
        else
            ++it;
    }
    pruneAt_ = qMax<qsizetype>(10000, 2 * entries_.size());
}
