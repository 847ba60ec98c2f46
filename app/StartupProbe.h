#pragma once

class QQmlApplicationEngine;

// Start-up measurement for the benchmark in tools/startup_bench: when the
// environment variable COINCHE_STARTUP_PROBE is set, the first frame of the
// first window prints the wall-clock time, the resident memory and the
// scene graph it drew with, then the application quits. Without the
// variable nothing is installed.
void installStartupProbeIfRequested(QQmlApplicationEngine &engine);
