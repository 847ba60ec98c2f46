#pragma once
// Cost per message of a transport: an echo server in a child process (this
// program with --serve), raw client links on loopback, and the server's own
// CPU time (getrusage, as it reports it) over the messages it echoed.
//   busy:  every link sends its next message as soon as the last one is back;
//   paced: every link sends one message per interval, spread evenly.
// The floor, the server's CPU time with every link open and silent, is read
// first in the same run, so what the messages cost is told apart from what
// holding the links costs.
#include "EchoServer.h"

#include <QByteArray>

struct LoadPlan {
    bool paced = false;
    int links = 20;
    int seconds = 5;        // measured, after a one-second warm-up
    int intervalMs = 1000;  // paced only
    QByteArray message;
};

struct LoadResult {
    bool ok = false;
    QString error;
    qint64 messages = 0;     // echoes the clients received in the measured window
    double serverCpuUs = 0;  // the server's user + system time over the window
    double seconds = 0;
    double floorUsPerSecond = 0;  // the server's CPU time per second with the links silent
    double usPerMessage() const { return messages > 0 ? serverCpuUs / double(messages) : 0; }
    // Above the floor: what the messages themselves cost.
    double netUsPerMessage() const
    {
        return messages > 0 ? (serverCpuUs - floorUsPerSecond * seconds) / double(messages) : 0;
    }
};

LoadResult runLoad(Transport transport, const LoadPlan& plan);

// The child's side: serves `transport` on a port of the system's choice,
// prints "PORT <n>", answers "cpu" on standard input with "CPU <µs>", and
// ends when its standard input closes.
int serveEcho(Transport transport);
