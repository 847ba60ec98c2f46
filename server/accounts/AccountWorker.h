#pragma once
// The accounts side on a thread of its own: SQL and mail never run on the
// thread that drives the games. The AccountService (and its database
// connection, which belongs to the thread that opened it) is made, used and
// destroyed on that thread only. Password hashing, which takes a core for a
// tenth of a second or more, runs on a small pool beside it, so that a queue
// of sign-ins does not hold the quick lookups (a guest's name) behind it.
//
// A job runs on the accounts thread with the service and returns its next
// step: what to do next on the owner's thread (run there only while the
// job's context object still exists), or work for the hashing pool whose
// result is a job that carries on on the accounts thread, or "again later"
// when it must wait for a hashing step in flight to end first. Jobs without
// hashing answer in the order they were queued; a job that hashes answers
// when its hash is done, after jobs queued behind it (a link's own frames are
// kept in order by the server, which holds them behind the link's reply).
#include "AccountsConfig.h"

#include "Clock.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>

#include <functional>
#include <memory>

class AccountPeers;
class AccountService;
class QThread;
class QThreadPool;

class AccountWorker : public QObject {
    Q_OBJECT
public:
    using Continuation = std::function<void()>;
    struct Step;
    using Job = std::function<Step(AccountService&)>;
    struct Step {
        Step(Continuation next = {}) : next(std::move(next)) {}
        // `hashing` runs on the pool (no service state there); the job it
        // returns runs on the accounts thread.
        static Step afterHashing(std::function<Job()> hashing);
        // The job runs again once a hashing step in flight has ended.
        static Step retryAfterHashing();

        Continuation next;
        std::function<Job()> hashing;
        bool retry = false;
    };

    // Opens the database (migrating it) and the mail backend on the new
    // thread. Null with the reason in *error when the database cannot open.
    // `peers` and `clock` are called from the worker thread: they must be
    // safe there.
    static std::unique_ptr<AccountWorker> start(const AccountsConfig& config, AccountPeers* peers,
                                                QString* error, QObject* parent = nullptr,
                                                Clock clock = systemClock());
    // Runs the jobs already queued (their hashing included), flushes the
    // mail, closes the database and joins the thread. Continuations not yet
    // delivered are dropped.
    ~AccountWorker() override;

    // Queues `job`; its continuation (if any) runs on this object's thread
    // while `context` is alive.
    void post(QObject* context, Job job);
    // Runs `job` on the worker thread and waits for it (tests, shutdown).
    // Never call it from the worker thread.
    void runNow(const std::function<void(AccountService&)>& job);
    // Waits until every job queued so far has run (hashing included), then
    // delivers their continuations.
    void drain();

    int pendingJobs() const;
    int hashingThreads() const;

private:
    struct Queued {
        Job job;
        bool bound = false;
        QPointer<QObject> context;
    };

    AccountWorker(QObject* parent);
    // On the accounts thread: runs a job and follows the step it returns.
    void run(Queued queued);
    void retryParked();
    void deliver(Continuation next, bool bound, const QPointer<QObject>& context);
    // From the owner's thread: until nothing is queued, parked or hashing.
    void waitUntilIdle();

    QThread* thread_ = nullptr;
    QObject* onThread_ = nullptr;  // lives on the worker thread; jobs are posted to it
    std::unique_ptr<QThreadPool> hashers_;
    std::unique_ptr<AccountService> service_;
    std::shared_ptr<std::atomic<int>> pending_;
    std::atomic<int> hashing_{0};
    QList<Queued> parked_;  // accounts thread only
    static constexpr int kMaintenanceMs = 1000;
    class QTimer* maintenance_ = nullptr;  // accounts thread only
};
