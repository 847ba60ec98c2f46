#include "AccountWorker.h"

#include "AccountService.h"
#include "AccountsLog.h"

#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Hashing a password takes a core for a tenth of a second or more: when the
// games and the accounts share a core, the games go first. Relative to the
// process (whose main thread runs the games), so that a server started with
// a low priority does not see its accounts raised above its games.
void lowerThisThreadsPriority()
{
#ifdef __linux__
    const int games = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    const int wanted = std::min(19, games + 10);
    if (::getpriority(PRIO_PROCESS, tid) < wanted && ::setpriority(PRIO_PROCESS, tid, wanted) != 0)
        qCDebug(accountsLog) << "accounts thread keeps its priority";
#endif
}

// A password hash runs only on time the games leave: SCHED_IDLE gives way at
// once to any thread that wakes up, where a niceness of ten still lets a
// hash hold a core for a slice (a few milliseconds) while a game waits. A
// storm of sign-ins then queues its hashes rather than delaying the games.
// Where the scheduler refuses, the lower niceness above.
void hashOnIdleTimeOnly()
{
#ifdef __linux__
    sched_param param{};
    param.sched_priority = 0;
    if (::pthread_setschedparam(::pthread_self(), SCHED_IDLE, &param) == 0) return;
#endif
    lowerThisThreadsPriority();
}

// Each hash holds its memory cost (64 MiB by default) while it runs; one
// core is left to the games.
int hashingThreadCount() { return std::clamp(QThread::idealThreadCount() - 1, 1, 4); }

} // namespace

AccountWorker::Step AccountWorker::Step::afterHashing(std::function<Job()> hashing)
{
    Step step;
    step.hashing = std::move(hashing);
    return step;
}

AccountWorker::Step AccountWorker::Step::retryAfterHashing()
{
    Step step;
    step.retry = true;
    return step;
}

AccountWorker::AccountWorker(QObject* parent)
    : QObject(parent), hashers_(std::make_unique<QThreadPool>()), pending_(std::make_shared<std::atomic<int>>(0))
{
    hashers_->setMaxThreadCount(hashingThreadCount());
    hashers_->setObjectName(QStringLiteral("hashing"));
}

std::unique_ptr<AccountWorker> AccountWorker::start(const AccountsConfig& config, AccountPeers* peers,
                                                    QString* error, QObject* parent, Clock clock)
{
    std::unique_ptr<AccountWorker> worker(new AccountWorker(parent));
    worker->thread_ = new QThread;
    worker->thread_->setObjectName(QStringLiteral("accounts"));
    worker->onThread_ = new QObject;
    worker->onThread_->moveToThread(worker->thread_);
    worker->thread_->start();
    QString reason;
    QMetaObject::invokeMethod(
        worker->onThread_,
        [&] {
            lowerThisThreadsPriority();
            worker->service_ = AccountService::create(config, peers, &reason, clock);
            if (!worker->service_) return;
            // The database is watched from here too, so that games that
            // waited for it are written as soon as it is back, requests or not.
            worker->maintenance_ = new QTimer(worker->onThread_);
            QObject::connect(worker->maintenance_, &QTimer::timeout, worker->onThread_,
                             [service = worker->service_.get()] { service->maintain(); });
            worker->maintenance_->start(kMaintenanceMs);
        },
        Qt::BlockingQueuedConnection);
    if (!worker->service_) {
        if (error) *error = reason;
        return nullptr;  // the destructor stops the thread
    }
    return worker;
}

AccountWorker::~AccountWorker()
{
    if (!thread_) return;
    if (thread_->isRunning()) {
        if (service_) waitUntilIdle();
        QMetaObject::invokeMethod(
            onThread_,
            [this] {
                delete maintenance_;
                maintenance_ = nullptr;
                service_.reset();
            },
            Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
    }
    delete onThread_;
    delete thread_;
}

void AccountWorker::post(QObject* context, Job job)
{
    pending_->fetch_add(1);
    Queued queued{std::move(job), context != nullptr, QPointer<QObject>(context)};
    QMetaObject::invokeMethod(onThread_, [this, queued = std::move(queued)] { run(queued); }, Qt::QueuedConnection);
}

void AccountWorker::run(Queued queued)
{
    Step step = queued.job(*service_);
    if (step.retry) {
        if (hashing_.load() > 0) {
            parked_.append(std::move(queued));
            return;
        }
        // Nothing in flight could ever wake it: a job's own mistake.
        qCWarning(accountsLog) << "an account job waits for hashing while none runs; dropped";
        pending_->fetch_sub(1);
        return;
    }
    if (step.hashing) {
        hashing_.fetch_add(1);
        hashers_->start([this, hashing = std::move(step.hashing), bound = queued.bound, context = queued.context] {
            hashOnIdleTimeOnly();
            Queued rest{hashing(), bound, context};
            QMetaObject::invokeMethod(
                onThread_,
                [this, rest = std::move(rest)] {
                    hashing_.fetch_sub(1);
                    run(rest);
                    retryParked();
                },
                Qt::QueuedConnection);
        });
        return;
    }
    pending_->fetch_sub(1);
    deliver(std::move(step.next), queued.bound, queued.context);
}

void AccountWorker::retryParked()
{
    const QList<Queued> waiting = std::exchange(parked_, {});
    for (const Queued& queued : waiting) run(queued);
}

void AccountWorker::deliver(Continuation next, bool bound, const QPointer<QObject>& context)
{
    if (!next) return;
    // Delivered to this object, which outlives the thread; the context is
    // checked there, on its own thread.
    QMetaObject::invokeMethod(
        this, [next = std::move(next), bound, context] {
            if (!bound || context) next();
        },
        Qt::QueuedConnection);
}

void AccountWorker::runNow(const std::function<void(AccountService&)>& job)
{
    Q_ASSERT(QThread::currentThread() != thread_);
    QMetaObject::invokeMethod(onThread_, [&] { job(*service_); }, Qt::BlockingQueuedConnection);
}

void AccountWorker::waitUntilIdle()
{
    // Each round lets the accounts thread run what is queued (the ends of
    // finished hashes and the jobs they woke), then waits for the pool.
    do {
        runNow([](AccountService&) {});
        hashers_->waitForDone();
        runNow([](AccountService&) {});
    } while (pending_->load() > 0);
}

void AccountWorker::drain()
{
    waitUntilIdle();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

int AccountWorker::pendingJobs() const { return pending_->load(); }

int AccountWorker::hashingThreads() const { return hashers_->maxThreadCount(); }
