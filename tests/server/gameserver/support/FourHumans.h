#pragma once
// Four raw clients seated by a private lobby, so that nothing moves in the
// game unless the test moves it. Index = seat.
#include "RawClient.h"

#include <QJsonArray>

#include <array>

class GameServer;

struct FourHumans {
    std::array<RawClient*, 4> seat{};
    std::array<QJsonObject, 4> found;
    QStringList names;

    // Opens the lobby, starts the game and waits for the first gameState.
    bool start(GameServer& server, const QString& mode);
    ~FourHumans();

    void toAll(const std::function<void(RawClient*)>& action);
    // Sends a bid from `s` and waits until every seat saw it.
    bool bid(int s, int code, int suit);
    // The cards the server last offered `s` (waits until it has some).
    QJsonArray lastPlayable(int s);
    // Plays the first of them and waits until every seat saw it; returns it.
    QJsonObject playFirstPlayable(int s);
    // Follows what the server offers each seat, whatever the tests read.
    void watch(int s, RawClient* client);
    QJsonArray playable[4];
};
