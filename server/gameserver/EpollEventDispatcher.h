#pragma once
// An event dispatcher for a thread that holds many sockets (Linux, epoll).
//
// Qt's own UNIX dispatcher hands every socket to ppoll() on each turn of the
// loop and keeps its timers in a sorted list: with a thousand connections the
// server spent more time walking sockets and inserting timers than serving
// moves. Here the kernel keeps the set of sockets (epoll), a turn costs what
// is ready, and timers live in an ordered tree. Socket notifiers switched on
// and off within one turn (a socket's write notifier, on at each write, off
// once the data has gone) reach the kernel once, before the next wait.
//
// Install it before the application object exists:
//   QCoreApplication::setEventDispatcher(new EpollEventDispatcher);
#include <QAbstractEventDispatcher>
#include <QAtomicInt>

#include <sys/epoll.h>

#include <chrono>
#include <set>
#include <unordered_map>
#include <vector>

class QSocketNotifier;

class EpollEventDispatcher : public QAbstractEventDispatcher {
    Q_OBJECT
public:
    explicit EpollEventDispatcher(QObject* parent = nullptr);
    ~EpollEventDispatcher() override;

    // False if the kernel refused the epoll or wake-up descriptors.
    bool isValid() const { return epollFd_ >= 0 && wakeFd_ >= 0; }

    bool processEvents(QEventLoop::ProcessEventsFlags flags) override;

    void registerSocketNotifier(QSocketNotifier* notifier) override;
    void unregisterSocketNotifier(QSocketNotifier* notifier) override;

    void registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object) override;
    bool unregisterTimer(int timerId) override;
    bool unregisterTimers(QObject* object) override;
    QList<TimerInfo> registeredTimers(QObject* object) const override;
    int remainingTime(int timerId) override;

    void wakeUp() override;
    void interrupt() override;

private:
    using Clock = std::chrono::steady_clock;

    struct Timer {
        qint64 intervalMs = 0;
        Qt::TimerType type = Qt::CoarseTimer;
        QObject* object = nullptr;
        Clock::time_point deadline;
        quint64 serial = 0;   // tells a timer from a later one under the same id
        bool firing = false;  // its event is being delivered (no re-entry)
    };
    // A descriptor's notifiers, by QSocketNotifier::Type (read, write, exception).
    struct Descriptor {
        QSocketNotifier* notifiers[3] = {nullptr, nullptr, nullptr};
        bool ready[3] = {false, false, false};  // reported this turn, not yet activated
        quint32 inKernel = 0;                   // the events the kernel watches for
        bool added = false;
        bool dirty = false;
    };
    // Wake-up states: none, asked on the dispatcher's own thread (nothing to
    // write: it looks before it waits), asked from another thread (written).
    enum WakeUp { NoWakeUp = 0, WokenHere = 1, WokenFromElsewhere = 2 };

    void drainWakeUps();
    void applySocketChanges();
    int untilFirstDeadlineMs() const;
    int waitForEvents(int timeoutMs, bool includeSockets);
    int activateSockets();
    int activateTimers();
    void eraseTimer(int timerId, const Timer& timer);
    Descriptor& descriptor(int fd);

    int epollFd_ = -1;
    int wakeFd_ = -1;
    QAtomicInt wakeUps_;
    QAtomicInt interrupted_;

    std::vector<Descriptor> descriptors_;  // by file descriptor
    std::vector<int> dirtyDescriptors_;
    std::vector<std::pair<int, int>> ready_;  // (descriptor, notifier type) to activate
    std::vector<epoll_event> events_;

    std::unordered_map<int, Timer> timers_;
    std::set<std::pair<Clock::time_point, int>> deadlines_;  // (deadline, id)
    std::unordered_map<QObject*, std::vector<int>> timersByObject_;
    std::vector<std::pair<int, quint64>> due_;  // (id, serial) of the timers firing this turn
    quint64 nextSerial_ = 0;
};
