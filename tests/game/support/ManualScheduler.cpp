/*
 * Keeps virtual time as a heap of steps and runs them only when a caller moves the clock.
 * Repeating timers are chains of single shots on that same heap, each tick queueing the next.
 */
#include "ManualScheduler.h"

#include <limits>

namespace {

class ManualStepTimer : public StepTimer
{
public:
    ManualStepTimer(ManualScheduler *clock, int intervalMs, QObject *parent)
        : StepTimer(parent)
        , clock_(clock)
        , interval_(intervalMs)
    {
    }

    void start() override
    {
        active_ = true;
        // A second start raises the run number, so the step queued by the first one no longer
        // matches and does nothing.
        arm(++run_);
    }
    void stop() override
    {
        active_ = false;
        ++run_;
    }
    bool isActive() const override { return active_; }
    int interval() const override { return interval_; }

private:
    // Each start begins a new run; ticks of an older run are ignored.
    void arm(quint64 run)
    {
        clock_->singleShot(interval_, this, [this, run] {
            if (!active_ || run != run_)
                return;
            // Queued before the tick so that a slot calling stop() also voids this next step.
            arm(run);
            Q_EMIT tick();
        });
    }

    ManualScheduler *clock_;
    int interval_;
    bool active_ = false;
    quint64 run_ = 0;
};

} // namespace

void ManualScheduler::singleShot(int delayMs, QObject *context, std::function<void()> step)
{
    queue_.push({now_ + delayMs, nextOrder_++, context, std::move(step)});
}

StepTimer *ManualScheduler::createRepeatingTimer(int intervalMs, QObject *parent)
{
    return new ManualStepTimer(this, intervalMs, parent);
}

bool ManualScheduler::runNext(qint64 limit)
{
    while (!queue_.empty() && queue_.top().due <= limit) {
        // top() is const only to protect the heap order, which pop() ends.
        Step step = std::move(const_cast<Step &>(queue_.top()));
        queue_.pop();
        // A step whose context died is dropped without moving the clock.
        if (!step.context)
            continue;
        now_ = step.due;
        step.run();
        return true;
    }
    return false;
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 target = now_ + ms;
    // A step may queue more work: from 0, advance(100) with a step at 40 that adds 50 also runs
    // the one at 90.
    while (runNext(target)) {
    }
    now_ = target;
}

void ManualScheduler::runUntilIdle()
{
    while (runNext(std::numeric_limits<qint64>::max())) {
    }
}

int ManualScheduler::pendingCount() const
{
    auto copy = queue_;
    int alive = 0;
    for (; !copy.empty(); copy.pop()) {
        if (copy.top().context)
            ++alive;
    }
    return alive;
}
