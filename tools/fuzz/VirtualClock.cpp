// GLib first: its headers must not see Qt's keyword macros.
#include <glib.h>

#include "VirtualClock.h"

#include <QCoreApplication>
#include <QTimerEvent>

bool VirtualClockDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    emit awake();
    // The platform's own event sources (the credential store's backend
    // answers through GLib) run as they would, without blocking.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    QCoreApplication::sendPostedEvents();
    int fired = advance(0, 1000);
    // A loop that waits for more (a nested event loop with a time limit)
    // would block until the next timer: the clock jumps there instead.
    if (fired == 0 && (flags & QEventLoop::WaitForMoreEvents)) fired = drain(60 * 1000, 1);
    return fired > 0;
}

void VirtualClockDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object)
{
    timers_[timerId] = Timer{interval, now_ + interval, timerType, object};
}

bool VirtualClockDispatcher::unregisterTimer(int timerId) { return timers_.erase(timerId) > 0; }

bool VirtualClockDispatcher::unregisterTimers(QObject* object)
{
    bool any = false;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->second.object == object) {
            it = timers_.erase(it);
            any = true;
        } else {
            ++it;
        }
    }
    return any;
}

QList<QAbstractEventDispatcher::TimerInfo> VirtualClockDispatcher::registeredTimers(QObject* object) const
{
    QList<TimerInfo> list;
    for (const auto& [id, timer] : timers_)
        if (timer.object == object) list.append(TimerInfo(id, int(timer.interval), timer.type));
    return list;
}

int VirtualClockDispatcher::remainingTime(int timerId)
{
    const auto it = timers_.find(timerId);
    return it == timers_.end() ? -1 : int(std::max<qint64>(0, it->second.due - now_));
}

int VirtualClockDispatcher::nextDue(qint64 limit) const
{
    int best = -1;
    qint64 bestDue = limit + 1;
    for (const auto& [id, timer] : timers_) {
        if (timer.due < bestDue) {
            best = id;
            bestDue = timer.due;
        }
    }
    return best;
}

void VirtualClockDispatcher::fire(int timerId)
{
    Timer& timer = timers_.at(timerId);
    now_ = std::max(now_, timer.due);
    // Due again one interval later; a single-shot timer unregisters itself
    // while its event is handled.
    timer.due = now_ + std::max<qint64>(1, timer.interval);
    QObject* object = timer.object;
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(object, &event);
    QCoreApplication::sendPostedEvents();
}

int VirtualClockDispatcher::advance(qint64 ms, int maxFirings)
{
    const qint64 target = now_ + ms;
    int fired = 0;
    QCoreApplication::sendPostedEvents();
    for (int id = nextDue(target); id >= 0 && fired < maxFirings; id = nextDue(target)) {
        fire(id);
        ++fired;
    }
    now_ = std::max(now_, target);
    return fired;
}

int VirtualClockDispatcher::drain(qint64 maxMs, int maxFirings)
{
    const qint64 limit = now_ + maxMs;
    int fired = 0;
    QCoreApplication::sendPostedEvents();
    for (int id = nextDue(limit); id >= 0 && fired < maxFirings; id = nextDue(limit)) {
        fire(id);
        ++fired;
    }
    return fired;
}
