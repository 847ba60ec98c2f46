#pragma once
// An event dispatcher whose timers run on a clock the harness moves by
// hand, so that a fuzz input reaches the steps the client defers to its
// timers (deals, trick clears, countdowns) at once and in the same order
// every run. Installed before the application is created; it has no socket
// notifiers, which the client's receive path never uses.
#include <QAbstractEventDispatcher>

#include <map>

class VirtualClockDispatcher : public QAbstractEventDispatcher {
public:
    using QAbstractEventDispatcher::QAbstractEventDispatcher;

    // Moves the clock forward by `ms`, firing every timer that falls due on
    // the way (at most `maxFirings` of them). Returns the firings done.
    int advance(qint64 ms, int maxFirings);
    // Fires timers in deadline order until none is left, `maxFirings` have
    // run or the clock has moved `maxMs`: repeating timers never run dry.
    int drain(qint64 maxMs, int maxFirings);
    qint64 now() const { return now_; }
    // Forgets every timer (between inputs, once the objects are gone).
    void reset() { timers_.clear(); }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;
    void registerSocketNotifier(QSocketNotifier*) override {}
    void unregisterSocketNotifier(QSocketNotifier*) override {}
    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;
    void wakeUp() override {}
    void interrupt() override {}

private:
    struct Timer {
        qint64 interval;
        qint64 due;
        Qt::TimerType type;
        QObject* object;
    };
    // The id of the timer due first at or before `limit`, or -1.
    int nextDue(qint64 limit) const;
    void fire(int timerId);

    std::map<int, Timer> timers_;
    qint64 now_ = 0;
};
