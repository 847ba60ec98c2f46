#include "RateWindow.h"

#include <algorithm>

RateWindow::RateWindow(int maxEvents, qint64 windowMs, Clock clock)
    : maxEvents_(maxEvents), windowMs_(windowMs), clock_(std::move(clock))
{
}

bool RateWindow::tryAcquire(const QString& key)
{
    const qint64 now = clock_();
    const auto stale = [this, now](qint64 t) { return now - t >= windowMs_; };
    // Bounded memory under a spray of distinct keys.
    if (events_.size() > 10000) {
        for (auto it = events_.begin(); it != events_.end();) {
            it->erase(std::remove_if(it->begin(), it->end(), stale), it->end());
            it = it->isEmpty() ? events_.erase(it) : std::next(it);
        }
    }
    QList<qint64>& times = events_[key];
    times.erase(std::remove_if(times.begin(), times.end(), stale), times.end());
    if (times.size() >= maxEvents_) return false;
    times.append(now);
    return true;
}
