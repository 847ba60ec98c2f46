/*
 * Keeps the times of recent events for each key and compares their number with the limit.
 * tryAcquire() is fits() then record(); record() checks nothing itself.
 */
#include "RateWindow.h"

#include <algorithm>

RateWindow::RateWindow(int maxEvents, qint64 windowMs, Clock clock)
    : maxEvents_(maxEvents), windowMs_(windowMs), clock_(std::move(clock))
{
}

bool RateWindow::tryAcquire(const QString& key)
{
    if (!fits(key)) return false;
    record(key);
    return true;
}

void RateWindow::record(const QString& key)
{
    events_[key].append(clock_());
}

bool RateWindow::fits(const QString& key)
{
    const qint64 now = clock_();
    // An event exactly windowMs_ old no longer counts: with a window of 1000, one recorded at 5000
    // is stale at 6000.
    const auto stale = [this, now](qint64 t) { return now - t >= windowMs_; };
    // Bounded memory under a spray of distinct keys.
    if (events_.size() > 10000) {
        for (auto it = events_.begin(); it != events_.end();) {
            it->erase(std::remove_if(it->begin(), it->end(), stale), it->end());
            // erase() already returns the next entry, so the iterator moves on by itself only when
            // the key stays.
            it = it->isEmpty() ? events_.erase(it) : std::next(it);
        }
    }
    const auto found = events_.find(key);
    if (found == events_.end()) return maxEvents_ > 0;
    found->erase(std::remove_if(found->begin(), found->end(), stale), found->end());
    if (found->isEmpty()) {
        events_.erase(found);
        return maxEvents_ > 0;
    }
    return found->size() < maxEvents_;
}
