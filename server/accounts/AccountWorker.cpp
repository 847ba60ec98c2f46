#include "AccountWorker.h"

#include "AccountService.h"
#include "AccountsLog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Hashing a password takes a core for a tenth of a second or more: when the
// games and the accounts share a core, the games go first.
void lowerThisThreadsPriority()
{
#ifdef __linux__
    const auto tid = static_cast<id_t>(::syscall(SYS_gettid));
    if (::setpriority(PRIO_PROCESS, tid, 10) != 0)
        qCDebug(accountsLog) << "accounts thread keeps its priority";
#endif
}

} // namespace

AccountWorker::AccountWorker(QObject* parent)
    : QObject(parent), pending_(std::make_shared<std::atomic<int>>(0))
{
}

std::unique_ptr<AccountWorker> AccountWorker::start(const AccountsConfig& config, AccountPeers* peers,
                                                    QString* error, QObject* parent)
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
            worker->service_ = AccountService::create(config, peers, &reason);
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
        // Queued after every job already posted: those run first.
        QMetaObject::invokeMethod(onThread_, [this] { service_.reset(); }, Qt::BlockingQueuedConnection);
        thread_->quit();
        thread_->wait();
    }
    delete onThread_;
    delete thread_;
}

void AccountWorker::post(QObject* context, Job job)
{
    pending_->fetch_add(1);
    const bool bound = context != nullptr;
    QPointer<QObject> guard(context);
    QPointer<AccountWorker> self(this);
    AccountService* service = service_.get();
    auto pending = pending_;
    QMetaObject::invokeMethod(
        onThread_,
        [this, service, job = std::move(job), bound, guard, pending] {
            Continuation next = job(*service);
            pending->fetch_sub(1);
            if (!next) return;
            // Delivered to this object, which outlives the thread; the
            // context is checked there, on its own thread.
            QMetaObject::invokeMethod(
                this, [next = std::move(next), bound, guard] {
                    if (!bound || guard) next();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void AccountWorker::runNow(const std::function<void(AccountService&)>& job)
{
    Q_ASSERT(QThread::currentThread() != thread_);
    QMetaObject::invokeMethod(onThread_, [&] { job(*service_); }, Qt::BlockingQueuedConnection);
}

void AccountWorker::drain()
{
    runNow([](AccountService&) {});
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

int AccountWorker::pendingJobs() const { return pending_->load(); }
