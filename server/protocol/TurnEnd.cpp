#include "TurnEnd.h"

#include <memory>

TurnEnd& TurnEnd::here()
{
    thread_local std::unique_ptr<TurnEnd> instance(new TurnEnd);
    return *instance;
}

void TurnEnd::later(QObject* context, std::function<void()> work)
{
    steps_.push_back({context, std::move(work)});
    post();
}

void TurnEnd::last(QObject* context, std::function<void()> work)
{
    last_.push_back({context, std::move(work)});
    post();
}

void TurnEnd::post()
{
    if (posted_) return;
    posted_ = true;
    QMetaObject::invokeMethod(this, &TurnEnd::run, Qt::QueuedConnection);
}

void TurnEnd::runPending()
{
    if (running_ || (steps_.empty() && last_.empty())) return;
    running_ = true;
    runTasks();
    running_ = false;
}

void TurnEnd::run()
{
    posted_ = false;
    runPending();
}

void TurnEnd::runTasks()
{
    for (int budget = kStepBudget; budget > 0 && !steps_.empty(); --budget) {
        Task step = std::move(steps_.front());
        steps_.pop_front();
        if (step.context) step.work();
    }
    // Tasks handed to last() by these run with them; a task that hands over
    // more waits for the next turn.
    std::vector<Task> last;
    last.swap(last_);
    for (Task& task : last)
        if (task.context) task.work();
    if (last_.empty()) {  // keeps the memory for the next turn
        last.clear();
        last_.swap(last);
    }
    if (!steps_.empty() || !last_.empty()) post();
}
