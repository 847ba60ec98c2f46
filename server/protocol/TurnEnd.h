#pragma once
// Work left for the end of the current turn of this thread's event loop:
// steps handed to later() run in order once the work under way returns
// (with the steps they hand over in turn), then every task handed to last()
// runs once, after all of them. The server's links write what a turn queued
// for them in a last() task: one write per link per turn, however many
// messages the turn's steps sent it.
//
// All of it rides on one posted event per turn, so it works on any event
// dispatcher. A link that has handled what it read ends the turn's work at
// once (runPending()): the reply to a move then leaves as soon as it is
// made, instead of after the moves of every other socket the kernel had
// ready at the same time. A turn runs at most kStepBudget steps: a chain of steps that
// never pauses (a game of bots without animation pauses) leaves the rest for
// the next turn instead of holding the loop.
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <vector>

class TurnEnd : public QObject {
    Q_OBJECT
public:
    static constexpr int kStepBudget = 2000;

    // The one of the calling thread.
    static TurnEnd& here();

    // `work` runs unless `context` is gone by then.
    void later(QObject* context, std::function<void()> work);
    void last(QObject* context, std::function<void()> work);
    // Runs what waits now, unless it is running already (further up).
    void runPending();

private:
    struct Task {
        QPointer<QObject> context;
        std::function<void()> work;
    };
    TurnEnd() = default;
    void post();
    void run();
    void runTasks();

    std::deque<Task> steps_;
    std::vector<Task> last_;
    bool posted_ = false;
    bool running_ = false;
};
