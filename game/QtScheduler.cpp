#include "Scheduler.h"

#include <QTimer>

namespace {

class QtStepTimer : public StepTimer
{
public:
    QtStepTimer(int intervalMs, QObject *parent)
        : StepTimer(parent)
        , m_timer(new QTimer(this))
    {
        m_timer->setInterval(intervalMs);
        m_timer->setSingleShot(false);
        connect(m_timer, &QTimer::timeout, this, &StepTimer::tick);
    }

    void start() override { m_timer->start(); }
    void stop() override { m_timer->stop(); }
    bool isActive() const override { return m_timer->isActive(); }
    int interval() const override { return m_timer->interval(); }

private:
    QTimer *m_timer;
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
    static QtScheduler scheduler;
    return &scheduler;
}
