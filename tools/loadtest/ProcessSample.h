#pragma once
// CPU time and memory of another process, read from /proc (Linux).
#include <QtGlobal>

struct ProcessSample {
    double cpuSeconds = 0;   // user + system
    long long rssKiB = 0;
    long long peakRssKiB = 0;

    static ProcessSample of(qint64 pid);
    double cpuSecondsSince(const ProcessSample& earlier) const { return cpuSeconds - earlier.cpuSeconds; }
};
