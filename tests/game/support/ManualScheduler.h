#pragma once

#include "Scheduler.h"

#include <QPointer>

#include <functional>
#include <queue>
#include <vector>

// A clock advanced by hand: steps run in order of due time, then in the order
// they were scheduled, and only while their context object lives. Repeating
// timers re-arm themselves on it, so tests see every tick exactly.
class ManualScheduler : public Scheduler
{
public:
    void singleShot(int delayMs, QObject *context, std::function<void()> step) override;
    StepTimer *createRepeatingTimer(int intervalMs, QObject *parent) override;

    // Runs every step due up to now + ms, then sets the clock there.
    void advance(qint64 ms);
    // Runs steps until none is left (a running repeating timer keeps it busy).
    void runUntilIdle();
    qint64 now() const { return now_; }
    // Steps still queued whose context is alive.
    int pendingCount() const;

private:
    struct Step
    {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> run;
    };
    struct Later
    {
        bool operator()(const Step &a, const Step &b) const
        {
            return a.due != b.due ? a.due > b.due : a.order > b.order;
        }
    };
    bool runNext(qint64 limit);

    std::priority_queue<Step, std::vector<Step>, Later> queue_;
    qint64 now_ = 0;
    quint64 nextOrder_ = 0;
};
