#pragma once

// Short delays so the real-time connection tests take a fraction of a
// second; the relations between them are those of production (ping well
// inside the pong limit, reopening shortly after a drop).

#include "ConnectionTimings.h"

inline ConnectionTimings fastTimings(int reopenDelayMs = 100)
{
    ConnectionTimings timings;
    timings.heartbeatIntervalMs = 40;
    timings.pongTimeoutMs = 300;
    timings.linkLateMs = 250;  // past a heartbeat, inside the pong limit
    timings.reopenDelayMs = reopenDelayMs;
    return timings;
}
