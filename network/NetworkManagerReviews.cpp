// Kept games family: the list of the player's kept games and the record of
// one of them for its review. Only an account holder gets answers; the
// server says why otherwise ("gameReviewError", a failure text).

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonObject>

// --- Requests ---------------------------------------------------------------

void NetworkManager::requestGameHistory()
{
    gameHistory_->setAwaiting();
    sendAwaited({{QStringLiteral("type"), QStringLiteral("getGameHistory")}},
                {QStringLiteral("gameHistory"), QStringLiteral("gameReviewError")},
                &NetworkManager::gameReviewFailed);
}

void NetworkManager::requestGameReview(const QString &id)
{
    sendAwaited({{QStringLiteral("type"), QStringLiteral("getGameReview")}, {QStringLiteral("id"), id}},
                {QStringLiteral("gameReview"), QStringLiteral("gameReviewError")},
                &NetworkManager::gameReviewFailed);
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::reviewHandlers()
{
    return {
        {"gameHistory", &NetworkManager::handleGameHistory},
        {"gameReview", &NetworkManager::handleGameReview},
        // The last player to forfeit hears of the kept game here.
        {"dealsRevealed", &NetworkManager::handleDealsRevealed},
    };
}

void NetworkManager::handleGameHistory(const QJsonObject &message)
{
    gameHistory_->setGames(jsonfield::readArray(message, QLatin1String("games")));
    emit gameHistoryReceived();
}

void NetworkManager::handleGameReview(const QJsonObject &message)
{
    // The review model reads the record itself and refuses what does not
    // hang together; here only its envelope is checked.
    const QJsonValue record = message.value(QLatin1String("record"));
    if (!record.isObject()) {
        emit gameReviewFailed(tr("La partie reçue est illisible."));
        return;
    }
    emit gameReviewReceived(jsonfield::readString(message, QLatin1String("id")),
                            jsonfield::readInt(message, QLatin1String("seat"), -1), record.toObject());
}

void NetworkManager::handleDealsRevealed(const QJsonObject &message)
{
    const QString reviewId = jsonfield::readString(message, QLatin1String("reviewId"));
    setLastReviewId(reviewId.size() <= 64 ? reviewId : QString());
}

void NetworkManager::setLastReviewId(const QString &id)
{
    if (id == lastReviewId_)
        return;
    lastReviewId_ = id;
    emit lastReviewIdChanged();
}
