#pragma once
// The raw RFC 6455 edge cases both transports are judged on: the game
// server's own table of hostile peers (tests/server/gameserver/
// tst_server_edges.cpp) and further cases of the RFC, each sent byte for
// byte on raw TCP to an echo server and judged on what comes back.
#include "EchoServer.h"

#include <QByteArray>
#include <QList>
#include <QString>

struct EdgeCase {
    QString name;
    bool serverTable = false;  // one of the game server's own cases
    QByteArray sent;
    int chunkBytes = 0;        // > 0: written in pieces of this size
    QByteArray status;         // start of the expected HTTP status line, "" when none
    int closeCode = 0;         // the close frame expected, 0 when none
    bool serverEnds = true;    // the server must end the TCP connection
    QByteArray echo;           // the text that must come back; "" when no text may
    QByteArray pong;           // a pong payload that must come back
};

struct EdgeOutcome {
    bool passed = false;
    QString detail;  // why not, when it failed
};

QList<EdgeCase> edgeCases();
// Whether a case's frames can wait for the server's answer to the upgrade
// (they follow a whole upgrade request).
bool hasFramesAfterUpgrade(const EdgeCase& c);

// Runs one case against `transport` on a fresh echo server (upgrade deadline
// `handshakeTimeoutMs`). The bytes go as the case has them (frames in the
// same write as the upgrade, as a hostile peer may send them) or, with
// `framesAfterAnswer`, the frames only once the server has answered the
// upgrade, as a browser sends them.
EdgeOutcome runEdgeCase(Transport transport, const EdgeCase& c, int handshakeTimeoutMs, bool framesAfterAnswer);
