/*
 * Seats four raw clients through a private lobby and drives them by seat number. start registers
 * them, fills the lobby, launches the game and waits until each seat has its first gameState. bid
 * and playFirstPlayable send one move and then read every client up to its echo, which keeps the
 * four cursors level. Beside that, watch records the cards offered to each seat as they arrive,
 * whatever has been read.
 */
#include "FourHumans.h"

#include "GameServer.h"

#include <QTest>

// Seats still null, as before a successful lobby, are harmless to delete.
FourHumans::~FourHumans() { qDeleteAll(seat); }

bool FourHumans::start(GameServer& server, const QString& mode)
{
    names = {"Ana", "Ben", "Cleo", "Dan"};  // lobby places 0-3 -> seats 0, 2, 1, 3
    std::array<RawClient*, 4> byPlace{};
    for (int place = 0; place < 4; ++place) {
        byPlace[place] = new RawClient;
        if (!byPlace[place]->open(server.port()) || !byPlace[place]->registerAs(names[place])) return false;
    }
    byPlace[0]->send({{"type", "createPrivateLobby"}, {"gameMode", mode}});
    const QString code = byPlace[0]->waitFor("lobbyCreated")["code"].toString();
    for (int place = 1; place < 4; ++place) {
        byPlace[place]->send({{"type", "joinPrivateLobby"}, {"code", code}});
        if (byPlace[place]->waitFor("lobbyJoined").isEmpty()) return false;
        byPlace[place]->send({{"type", "lobbyReady"}, {"ready", true}});
    }
    // The ready messages travel on separate links, so the host starts only once the last client
    // has seen an update with four players, all ready but the host.
    byPlace[3]->waitFor([](const QJsonObject& m) {
        if (m["type"] != "lobbyUpdate") return false;
        for (const QJsonValue& p : m["players"].toArray())
            if (!p["ready"].toBool() && !p["isHost"].toBool()) return false;
        return m["players"].toArray().size() == 4;
    });
    byPlace[0]->send({{"type", "startLobbyGame"}});
    const int seatOfPlace[4] = {0, 2, 1, 3};
    for (int place = 0; place < 4; ++place) {
        // Place 1 goes to seat 2 and place 2 to seat 1. Watching starts before the event loop runs
        // again, so the first offer is not lost.
        seat[seatOfPlace[place]] = byPlace[place];
        watch(seatOfPlace[place], byPlace[place]);
    }
    names = {"Ana", "Cleo", "Ben", "Dan"};  // by seat
    for (int s = 0; s < 4; ++s) {
        found[s] = seat[s]->waitFor("gameFound");
        // The -1 default makes an absent position fail for seat 0 as well.
        if (found[s]["playerPosition"].toInt(-1) != s) return false;
        if (seat[s]->waitFor("gameState").isEmpty()) return false;
    }
    return true;
}

void FourHumans::toAll(const std::function<void(RawClient*)>& action)
{
    for (RawClient* c : seat) action(c);
}

bool FourHumans::bid(int s, int code, int suit)
{
    seat[s]->send({{"type", "makeBid"}, {"bidValue", code}, {"suit", suit}});
    for (RawClient* c : seat) {
        const QJsonObject made = c->waitFor("bidMade");
        if (made["playerIndex"].toInt() != s || made["bidValue"].toInt() != code) return false;
    }
    return true;
}

void FourHumans::watch(int s, RawClient* client)
{
    // The lambda keeps `this`, so the struct must not be moved or copied while its clients are
    // connected.
    QObject::connect(client, &RawClient::messageArrived, client, [this, s](const QJsonObject& m) {
        if (m["type"] == "gameState" && m.contains("playableCards"))
            playable[s] = m["playableCards"].toArray();
        else if (m["type"] == "cardPlayed" && m["playerIndex"].toInt() == s)
            playable[s] = {};
    });
}

QJsonArray FourHumans::lastPlayable(int s)
{
    // After a time-out the caller gets an empty list and fails on it.
    static_cast<void>(QTest::qWaitFor([this, s] { return !playable[s].isEmpty(); }, 5000));
    return playable[s];
}

QJsonObject FourHumans::playFirstPlayable(int s)
{
    const QJsonObject card = lastPlayable(s).at(0).toObject();
    seat[s]->send({{"type", "playCard"}, {"cardIndex", 0}, {"cardValue", card["value"]}, {"cardSuit", card["suit"]}});
    for (RawClient* c : seat)
        c->waitFor([s](const QJsonObject& m) { return m["type"] == "cardPlayed" && m["playerIndex"].toInt() == s; });
    return card;
}
