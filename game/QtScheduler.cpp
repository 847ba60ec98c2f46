/*
 * Backs the scheduler interface with Qt's event loop, so steps and ticks need a running loop in
 * their thread. Repeating timers forward each QTimer timeout as a tick.
 */
#include "Scheduler.h"

#include <QTimer>

namespace {

class QtStepTimer : public StepTimer
{
public:
    QtStepTimer(int intervalMs, QObject *parent)
        : StepTimer(parent)
        , timer_(new QTimer(this))
    {
        timer_->setInterval(intervalMs);
        timer_->setSingleShot(false);
        connect(timer_, &QTimer::timeout, this, &StepTimer::tick);
    }

    void start() override { timer_->start(); }
    void stop() override { timer_->stop(); }
    bool isActive() const override { return timer_->isActive(); }
    int interval() const override { return timer_->interval(); }

private:
    // Child of this object, so Qt deletes it along with the wrapper.
    QTimer *timer_;
};

class QtScheduler : public Scheduler
{
public:
    void singleShot(int delayMs, QObject *context, std::function<void()> step) override
    {
        QTimer::singleShot(delayMs, context, std::move(step));
    }

    StepTimer *createRepeatingTimer(int intervalMs, QObject *parent) override
    {
        return new QtStepTimer(intervalMs, parent);
    }
};

} // namespace

Scheduler *Scheduler::qtScheduler()
{
    // Created on first use and shared by all callers, who must not delete it.
    static QtScheduler scheduler;
    return &scheduler;
}
