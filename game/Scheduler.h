#pragma once

#include <QObject>

#include <functional>

// A repeating timer whose ticks come from a Scheduler.
class StepTimer : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts, or restarts from a full interval when already running.
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int interval() const = 0;

Q_SIGNALS:
    void tick();
};

// Source of the game model's delayed steps. The application uses Qt's timers;
// tests substitute a clock they advance by hand so timings are exact.
class Scheduler
{
public:
    virtual ~Scheduler() = default;

    // Runs step once, delayMs from now, unless context is destroyed first.
    virtual void singleShot(int delayMs, QObject *context, std::function<void()> step) = 0;
    // A stopped repeating timer, a Qt child of parent.
    virtual StepTimer *createRepeatingTimer(int intervalMs, QObject *parent) = 0;

    // Real single-shot timers and QTimer-backed repeating timers.
    static Scheduler *qtScheduler();
};
