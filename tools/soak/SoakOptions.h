#pragma once
// What a soak run is asked to do, from its command line.
#include "SoakClient.h"

#include <QString>

#include <optional>

struct SoakOptions {
    QString serverPath;
    QString workDir;           // empty: a temporary folder, kept when a check fails
    int clients = 240;
    double accountShare = 0.5; // the rest play as guests
    double trainingShare = 0.2;
    double beloteShare = 0.3;
    int durationSeconds = 600; // chaos and new games
    int drainSeconds = 300;    // then the games under way are played out
    int warmupSeconds = 120;   // memory samples before this are not judged
    int sampleSeconds = 5;
    double pace = 0.1;         // the server's animation pauses
    int targetScore = 300;     // short games, so that many end
    quint32 seed = 1;
    ChaosRates chaos;
};

std::optional<SoakOptions> parseSoakOptions(const QStringList& arguments);
