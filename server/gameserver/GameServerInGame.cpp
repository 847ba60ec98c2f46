// In-game requests: decoded strictly, then handed to the sender's game, which
// alone decides whether the move is allowed.
#include "ClientConnection.h"
#include "GameServer.h"
#include "GameSession.h"
#include "RequestFields.h"
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
constexpr int kEmojiCount = 5;
}

GameSession* GameServer::gameOf(ClientConnection* from)
{
    if (from->game()) return from->game();
    from->sendError(QStringLiteral("Vous n'êtes dans aucune partie"));
    return nullptr;
}

void GameServer::onPlayCard(ClientConnection* from, const QJsonObject& message)
{
    GameSession* game = gameOf(from);
    if (!game) return;
    const auto index = fields::integer(message, wire::key::cardIndex);
    const auto rank = fields::integer(message, wire::key::cardValue);
    const auto suit = fields::integer(message, wire::key::cardSuit);
    if (!index || !rank || !suit)
        return from->sendError(QStringLiteral("Carte invalide : cardIndex, cardValue et cardSuit sont des entiers"));
    game->handleCard(from, *index, *rank, *suit);
}

void GameServer::onMakeBid(ClientConnection* from, const QJsonObject& message)
{
    GameSession* game = gameOf(from);
    if (!game) return;
    const auto code = fields::integer(message, wire::key::bidValue);
    const auto suit = fields::integer(message, wire::key::suit);
    if (!code || !suit) return from->sendError(QStringLiteral("Annonce invalide : bidValue et suit sont des entiers"));
    game->handleBid(from, *code, *suit);
}

void GameServer::onSendEmoji(ClientConnection* from, const QJsonObject& message)
{
    GameSession* game = gameOf(from);
    if (!game) return;
    const auto emoji = fields::integer(message, wire::key::emojiId);
    if (!emoji || *emoji < 0 || *emoji >= kEmojiCount) return from->sendError(QStringLiteral("Émoji inconnu"));
    // A flood of reactions would drown the other players' tables. The
    // client waits longer than this between two of its own; a faster one is
    // told why nothing happened.
    const qint64 now = clock_.elapsed();
    if (now - from->lastEmojiMs < config_.emojiCooldownMs)
        return from->sendError(QStringLiteral("Un émoji à la fois : attendez un instant avant le suivant"));
    from->lastEmojiMs = now;
    game->handleEmoji(from, *emoji);
}

void GameServer::onForfeit(ClientConnection* from)
{
    if (GameSession* game = gameOf(from)) game->handleForfeit(from);
}

void GameServer::onRehumanize(ClientConnection* from)
{
    if (GameSession* game = gameOf(from)) game->handleRehumanize(from);
}
