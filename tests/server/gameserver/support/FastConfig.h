#pragma once
// Server settings for tests: the same code paths with every animation pause
// shrunk to nothing and fixed deals.
#include "ServerConfig.h"

inline ServerConfig fastConfig()
{
    ServerConfig config;
    config.port = 0;
    config.pacing = Pacing{}.scaled(0);
    config.pacing.surcoincheTickMs = 20;
    config.turnTimeoutMs = 60000;
    config.bidTimeoutMs = 60000;
    config.queueWaitMs = 60000;
    config.queueTickMs = 20;
    config.takeoverProbeMs = 200;
    config.seed = 42;
    return config;
}
