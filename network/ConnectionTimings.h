#pragma once

#include <QDateTime>
#include <QtGlobal>

#include <functional>

// Delays of the connection's keep-alive and automatic reopening. Production
// always uses the defaults; tests shorten them to keep real-time runs short,
// or hand in a clock they advance themselves.
struct ConnectionTimings
{
    int heartbeatIntervalMs = 5000;  // a ping every 5 s while connected
    qint64 pongTimeoutMs = 15000;    // no pong for longer than this: the link is dead
    int reopenDelayMs = 1000;        // reopening after a drop

    // No pong nor any message for longer than this: the link is late and the
    // views are told it is down, long before the pong limit gives it up. One
    // heartbeat interval plus room for the round trip of its ping.
    qint64 linkLateMs = 7000;

    // Milliseconds since the epoch; every timing of the link is read from it.
    std::function<qint64()> clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
};
