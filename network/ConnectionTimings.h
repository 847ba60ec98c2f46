#pragma once

#include <QtGlobal>

// Delays of the connection's keep-alive and automatic reopening. Production
// always uses the defaults; tests shorten them to keep real-time runs short.
struct ConnectionTimings
{
    int heartbeatIntervalMs = 5000;  // a ping every 5 s while connected
    qint64 pongTimeoutMs = 15000;    // no pong for longer than this: the link is dead
    int reopenDelayMs = 1000;        // reopening after a drop
};
