#include "ManualScheduler.h"

#include <limits>

namespace {

class ManualStepTimer : public StepTimer
{
public:
    ManualStepTimer(ManualScheduler *clock, int intervalMs, QObject *parent)
        : StepTimer(parent)
        , m_clock(clock)
        , m_interval(intervalMs)
    {
    }

    void start() override
    {
        m_active = true;
        arm(++m_run);
    }
    void stop() override
    {
        m_active = false;
        ++m_run;
    }
    bool isActive() const override { return m_active; }
    int interval() const override { return m_interval; }

private:
    // Each start begins a new run; ticks of an older run are ignored.
    void arm(quint64 run)
    {
        m_clock->singleShot(m_interval, this, [this, run] {
            if (!m_active || run != m_run)
                return;
            arm(run);
            Q_EMIT tick();
        });
    }

    ManualScheduler *m_clock;
    int m_interval;
    bool m_active = false;
    quint64 m_run = 0;
};

} // namespace

void ManualScheduler::singleShot(int delayMs, QObject *context, std::function<void()> step)
{
    m_queue.push({m_now + delayMs, m_nextOrder++, context, std::move(step)});
}

StepTimer *ManualScheduler::createRepeatingTimer(int intervalMs, QObject *parent)
{
    return new ManualStepTimer(this, intervalMs, parent);
}

bool ManualScheduler::runNext(qint64 limit)
{
    while (!m_queue.empty() && m_queue.top().due <= limit) {
        // top() is const only to protect the heap order, which pop() ends.
        Step step = std::move(const_cast<Step &>(m_queue.top()));
        m_queue.pop();
        if (!step.context)
            continue;
        m_now = step.due;
        step.run();
        return true;
    }
    return false;
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 target = m_now + ms;
    while (runNext(target)) {
    }
    m_now = target;
}

void ManualScheduler::runUntilIdle()
{
    while (runNext(std::numeric_limits<qint64>::max())) {
    }
}

int ManualScheduler::pendingCount() const
{
    auto copy = m_queue;
    int alive = 0;
    for (; !copy.empty(); copy.pop()) {
        if (copy.top().context)
            ++alive;
    }
    return alive;
}
