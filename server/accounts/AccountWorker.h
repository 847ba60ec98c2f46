#pragma once
// The accounts side on a thread of its own: password hashing, SQL and mail
// never run on the thread that drives the games. The AccountService (and its
// database connection, which belongs to the thread that opened it) is made,
// used and destroyed on that thread only.
//
// A job runs there with the service and returns what to do next, which runs
// back on the owner's thread, in the order the jobs were queued, and only
// when the job's context object still exists.
#include "AccountsConfig.h"

#include <QObject>
#include <QString>

#include <atomic>

#include <functional>
#include <memory>

class AccountPeers;
class AccountService;
class QThread;

class AccountWorker : public QObject {
    Q_OBJECT
public:
    using Continuation = std::function<void()>;
    using Job = std::function<Continuation(AccountService&)>;

    // Opens the database (migrating it) and the mail backend on the new
    // thread. Null with the reason in *error when the database cannot open.
    // `peers` is called from the worker thread: it must be safe there.
    static std::unique_ptr<AccountWorker> start(const AccountsConfig& config, AccountPeers* peers,
                                                QString* error, QObject* parent = nullptr);
    // Runs the jobs already queued, flushes the mail, closes the database
    // and joins the thread. Continuations not yet delivered are dropped.
    ~AccountWorker() override;

    // Queues `job`; its continuation (if any) runs on this object's thread
    // while `context` is alive.
    void post(QObject* context, Job job);
    // Runs `job` on the worker thread and waits for it (tests, shutdown).
    // Never call it from the worker thread.
    void runNow(const std::function<void(AccountService&)>& job);
    // Waits until every job queued so far has run, then delivers their
    // continuations.
    void drain();

    int pendingJobs() const;

private:
    AccountWorker(QObject* parent);

    QThread* thread_ = nullptr;
    QObject* onThread_ = nullptr;  // lives on the worker thread; jobs are posted to it
    std::unique_ptr<AccountService> service_;
    std::shared_ptr<std::atomic<int>> pending_;
};
