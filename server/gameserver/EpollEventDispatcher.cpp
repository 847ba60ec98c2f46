#include "EpollEventDispatcher.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(dispatcherLog, "coinche.dispatcher")

namespace {

constexpr int kMaxEventsPerTurn = 512;

// The kernel events that wake each kind of notifier (QSocketNotifier::Type
// order), the same as Qt's poll dispatcher: an error or a hang-up wakes the
// reader and the writer, who then learn of it from their own call.
constexpr quint32 kWanted[3] = {EPOLLIN, EPOLLOUT, EPOLLPRI};
constexpr quint32 kWaking[3] = {EPOLLIN | EPOLLHUP | EPOLLERR | EPOLLRDHUP, EPOLLOUT | EPOLLHUP | EPOLLERR,
                                EPOLLPRI};

quint32 wantedEvents(QSocketNotifier* const* notifiers)
{
    quint32 events = 0;
    for (int type = 0; type < 3; ++type)
        if (notifiers[type]) events |= kWanted[type];
    return events;
}

} // namespace

EpollEventDispatcher::EpollEventDispatcher(QObject* parent)
    : QAbstractEventDispatcher(parent), events_(kMaxEventsPerTurn)
{
    epollFd_ = epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epollFd_ < 0 || wakeFd_ < 0) {
        qCWarning(dispatcherLog, "EpollEventDispatcher : epoll ou eventfd refusé (errno %d)", errno);
        return;
    }
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.fd = wakeFd_;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &event);
}

EpollEventDispatcher::~EpollEventDispatcher()
{
    if (wakeFd_ >= 0) ::close(wakeFd_);
    if (epollFd_ >= 0) ::close(epollFd_);
}

// --- Waking up ------------------------------------------------------------

void EpollEventDispatcher::wakeUp()
{
    // On its own thread the dispatcher is not waiting: it looks at the flag
    // before it does. From elsewhere it may be, and the descriptor wakes it.
    if (QThread::currentThread() == thread()) {
        wakeUps_.testAndSetRelaxed(NoWakeUp, WokenHere);
        return;
    }
    if (wakeUps_.fetchAndStoreAcquire(WokenFromElsewhere) == WokenFromElsewhere) return;
    const quint64 one = 1;
    while (::write(wakeFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void EpollEventDispatcher::interrupt()
{
    interrupted_.storeRelease(1);
    wakeUp();
}

void EpollEventDispatcher::drainWakeUps()
{
    quint64 count = 0;
    while (::read(wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

// --- The loop's turn ------------------------------------------------------

bool EpollEventDispatcher::processEvents(QEventLoop::ProcessEventsFlags flags)
{
    interrupted_.storeRelease(0);
    emit awake();
    // Taken before the posted events are sent: one posted while they are
    // sent asks for another turn at once.
    if (wakeUps_.fetchAndStoreAcquire(NoWakeUp) == WokenFromElsewhere) drainWakeUps();
    QCoreApplication::sendPostedEvents();
    // Events those posted wait for the next pass: one more before the
    // kernel is asked, so that what they switch (a socket's write notifier,
    // on at a write and off at the flush posted after it) is settled first.
    if (wakeUps_.testAndSetAcquire(WokenHere, NoWakeUp)) QCoreApplication::sendPostedEvents();

    const bool includeTimers = !(flags & QEventLoop::X11ExcludeTimers);
    const bool includeSockets = !(flags & QEventLoop::ExcludeSocketNotifiers);
    const bool mayWait = (flags & QEventLoop::WaitForMoreEvents) && !interrupted_.loadAcquire() &&
                         wakeUps_.loadAcquire() == NoWakeUp;
    if (mayWait) emit aboutToBlock();
    if (interrupted_.loadAcquire()) return false;

    applySocketChanges();
    const int timeoutMs = !mayWait ? 0 : includeTimers ? untilFirstDeadlineMs() : -1;
    int activated = waitForEvents(timeoutMs, includeSockets);
    if (includeSockets) activated += activateSockets();
    if (includeTimers) activated += activateTimers();
    return activated > 0;
}

// Until the first timer's deadline, rounded up (waking early only costs a
// turn); for ever without timers.
int EpollEventDispatcher::untilFirstDeadlineMs() const
{
    // A timer whose event is still being delivered (a nested loop in its
    // slot) does not count.
    auto first = deadlines_.begin();
    while (first != deadlines_.end() && timers_.at(first->second).firing) ++first;
    if (first == deadlines_.end()) return -1;
    const auto left = first->first - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

// Blocks for at most `timeoutMs` (-1: no bound) and notes the notifiers
// that are ready; the wake-up descriptor alone when sockets are left out.
// Returns the wake-ups seen.
int EpollEventDispatcher::waitForEvents(int timeoutMs, bool includeSockets)
{
    if (!includeSockets) {
        pollfd wake{wakeFd_, POLLIN, 0};
        const int n = ::poll(&wake, 1, timeoutMs);
        if (n > 0) drainWakeUps();
        return n > 0 ? 1 : 0;
    }
    const int n = epoll_wait(epollFd_, events_.data(), int(events_.size()), timeoutMs);
    int wakeUps = 0;
    for (int i = 0; i < n; ++i) {
        const int fd = events_[i].data.fd;
        if (fd == wakeFd_) {
            drainWakeUps();
            ++wakeUps;
            continue;
        }
        if (fd < 0 || size_t(fd) >= descriptors_.size()) continue;
        Descriptor& d = descriptors_[size_t(fd)];
        for (int type = 0; type < 3; ++type) {
            if (!d.notifiers[type] || !(events_[i].events & kWaking[type]) || d.ready[type]) continue;
            d.ready[type] = true;
            ready_.emplace_back(fd, type);
        }
    }
    return wakeUps;
}

// In the order the kernel reported them; a notifier switched off or deleted
// by an earlier one's slot is skipped.
int EpollEventDispatcher::activateSockets()
{
    int activated = 0;
    for (size_t i = 0; i < ready_.size(); ++i) {
        const auto [fd, type] = ready_[i];
        Descriptor& d = descriptors_[size_t(fd)];
        if (!d.ready[type]) continue;
        d.ready[type] = false;
        QSocketNotifier* notifier = d.notifiers[type];
        if (!notifier) continue;
        QEvent event(QEvent::SockAct);
        QCoreApplication::sendEvent(notifier, &event);
        ++activated;
    }
    ready_.clear();
    return activated;
}

// --- Socket notifiers -----------------------------------------------------

EpollEventDispatcher::Descriptor& EpollEventDispatcher::descriptor(int fd)
{
    if (size_t(fd) >= descriptors_.size()) descriptors_.resize(std::max(size_t(fd) + 1, descriptors_.size() * 2));
    return descriptors_[size_t(fd)];
}

void EpollEventDispatcher::registerSocketNotifier(QSocketNotifier* notifier)
{
    const int fd = int(notifier->socket());
    const int type = int(notifier->type());
    if (fd < 0 || type < 0 || type > 2) return;
    Descriptor& d = descriptor(fd);
    if (d.notifiers[type] && d.notifiers[type] != notifier)
        qCWarning(dispatcherLog, "QSocketNotifier: Multiple socket notifiers for same socket %d and type %d", fd, type);
    d.notifiers[type] = notifier;
    if (!d.dirty) {
        d.dirty = true;
        dirtyDescriptors_.push_back(fd);
    }
}

void EpollEventDispatcher::unregisterSocketNotifier(QSocketNotifier* notifier)
{
    const int fd = int(notifier->socket());
    const int type = int(notifier->type());
    if (fd < 0 || size_t(fd) >= descriptors_.size() || type < 0 || type > 2) return;
    Descriptor& d = descriptors_[size_t(fd)];
    if (d.notifiers[type] != notifier) return;
    d.notifiers[type] = nullptr;
    d.ready[type] = false;
    if (d.notifiers[0] || d.notifiers[1] || d.notifiers[2]) {
        if (!d.dirty) {
            d.dirty = true;
            dirtyDescriptors_.push_back(fd);
        }
        return;
    }
    // The last notifier of a descriptor leaves the kernel's set at once: the
    // descriptor may be closed next and its number given to a new socket,
    // which must not be taken for this one.
    if (d.added) epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
    d.added = false;
    d.inKernel = 0;
}

// The notifiers switched on and off since the last wait reach the kernel
// once, as they stand now.
void EpollEventDispatcher::applySocketChanges()
{
    for (const int fd : dirtyDescriptors_) {
        Descriptor& d = descriptors_[size_t(fd)];
        d.dirty = false;
        const quint32 wanted = wantedEvents(d.notifiers);
        if (wanted == d.inKernel && (d.added || wanted == 0)) continue;
        if (wanted == 0) {
            epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
            d.added = false;
            d.inKernel = 0;
            continue;
        }
        epoll_event event{};
        event.events = wanted;
        event.data.fd = fd;
        int op = d.added ? EPOLL_CTL_MOD : EPOLL_CTL_ADD;
        int result = epoll_ctl(epollFd_, op, fd, &event);
        if (result < 0 && (errno == ENOENT || errno == EEXIST)) {
            op = errno == ENOENT ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
            result = epoll_ctl(epollFd_, op, fd, &event);
        }
        if (result < 0) {
            qCWarning(dispatcherLog, "EpollEventDispatcher : descripteur %d refusé par epoll (errno %d)", fd, errno);
            continue;
        }
        d.added = true;
        d.inKernel = wanted;
    }
    dirtyDescriptors_.clear();
}

// --- Timers ---------------------------------------------------------------

void EpollEventDispatcher::registerTimer(int timerId, qint64 interval, Qt::TimerType timerType, QObject* object)
{
    if (timerId <= 0 || interval < 0 || !object) return;
    Timer timer;
    timer.intervalMs = interval;
    timer.type = timerType;
    timer.object = object;
    timer.deadline = Clock::now() + std::chrono::milliseconds(interval);
    timer.serial = ++nextSerial_;
    timers_.insert_or_assign(timerId, timer);
    deadlines_.emplace(timer.deadline, timerId);
    timersByObject_[object].push_back(timerId);
}

void EpollEventDispatcher::eraseTimer(int timerId, const Timer& timer)
{
    deadlines_.erase({timer.deadline, timerId});
    auto owned = timersByObject_.find(timer.object);
    if (owned != timersByObject_.end()) {
        auto& ids = owned->second;
        ids.erase(std::remove(ids.begin(), ids.end(), timerId), ids.end());
        if (ids.empty()) timersByObject_.erase(owned);
    }
}

bool EpollEventDispatcher::unregisterTimer(int timerId)
{
    const auto it = timers_.find(timerId);
    if (it == timers_.end()) return false;
    eraseTimer(timerId, it->second);
    timers_.erase(it);
    return true;
}

bool EpollEventDispatcher::unregisterTimers(QObject* object)
{
    const auto owned = timersByObject_.find(object);
    if (owned == timersByObject_.end()) return false;
    const std::vector<int> ids = std::move(owned->second);
    timersByObject_.erase(owned);
    for (const int id : ids) {
        const auto it = timers_.find(id);
        if (it == timers_.end()) continue;
        deadlines_.erase({it->second.deadline, id});
        timers_.erase(it);
    }
    return true;
}

QList<QAbstractEventDispatcher::TimerInfo> EpollEventDispatcher::registeredTimers(QObject* object) const
{
    QList<TimerInfo> infos;
    const auto owned = timersByObject_.find(object);
    if (owned == timersByObject_.end()) return infos;
    for (const int id : owned->second) {
        const Timer& timer = timers_.at(id);
        infos.append(TimerInfo(id, int(timer.intervalMs), timer.type));
    }
    return infos;
}

int EpollEventDispatcher::remainingTime(int timerId)
{
    const auto it = timers_.find(timerId);
    if (it == timers_.end()) return -1;
    const auto left = it->second.deadline - Clock::now();
    if (left <= Clock::duration::zero()) return 0;
    return int(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

// Each timer due when the turn began fires once; one started or restarted
// by a timer event below waits for a later turn, so that a zero interval
// never starves the sockets.
int EpollEventDispatcher::activateTimers()
{
    if (deadlines_.empty()) return 0;
    const auto now = Clock::now();
    // A nested event loop in a timer's slot comes back here: each call has
    // its own list (the member only keeps the memory between turns).
    std::vector<std::pair<int, quint64>> due;
    due.swap(due_);
    due.clear();
    for (auto it = deadlines_.begin(); it != deadlines_.end() && it->first <= now; ++it)
        due.emplace_back(it->second, timers_.at(it->second).serial);
    int activated = 0;
    for (const auto& [id, serial] : due) {
        auto it = timers_.find(id);
        if (it == timers_.end() || it->second.serial != serial || it->second.firing) continue;
        Timer& timer = it->second;
        deadlines_.erase({timer.deadline, id});
        const auto interval = std::chrono::milliseconds(timer.intervalMs);
        timer.deadline += interval;
        if (timer.deadline < now) timer.deadline = now + interval;  // late: no burst to catch up
        deadlines_.emplace(timer.deadline, id);
        timer.firing = true;
        QTimerEvent event(id);
        QCoreApplication::sendEvent(timer.object, &event);
        ++activated;
        it = timers_.find(id);  // the event may have stopped it, or started others
        if (it != timers_.end() && it->second.serial == serial) it->second.firing = false;
    }
    if (due.capacity() > due_.capacity()) due_.swap(due);
    return activated;
}
