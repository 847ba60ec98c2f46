#pragma once
// At most N events per key in a sliding window (mails a network address may
// have sent, contact messages per hour). Kept in memory.
#include "Clock.h"

#include <QHash>
#include <QList>
#include <QString>

class RateWindow {
public:
    RateWindow(int maxEvents, qint64 windowMs, Clock clock);

    // Records the event and returns true when it fits in the window.
    bool tryAcquire(const QString& key);
    // Whether one more event fits now, recording nothing: a request held to
    // several windows is recorded only once it fits in all of them.
    bool fits(const QString& key);
    void record(const QString& key);

private:
    int maxEvents_;
    qint64 windowMs_;
    Clock clock_;
    QHash<QString, QList<qint64>> events_;
};
