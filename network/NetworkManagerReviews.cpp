// Kept games family: the list of the player's kept games and the record of
// one of them for its review. Only an account holder gets answers; the
// server says why otherwise ("gameReviewError", a failure text).

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonObject>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// An id the server may have sent: at most 64 characters, else none.
QString reviewIdIn(const QJsonObject &message)
{
    const QString id = jsonfield::readString(message, QLatin1String(wire::key::reviewId));
    return id.size() <= 64 ? id : QString();
}
} // namespace

// --- Requests ---------------------------------------------------------------

void NetworkManager::requestGameHistory()
{
    gameHistory_->setAwaiting();
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::getGameHistory)}},
                {QLatin1String(wire::toClient::gameHistory), QLatin1String(wire::toClient::gameReviewError)},
                &NetworkManager::gameReviewFailed);
}

void NetworkManager::requestGameReview(const QString &id)
{
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::getGameReview)},
                 {QLatin1String(wire::key::id), id}},
                {QLatin1String(wire::toClient::gameReview), QLatin1String(wire::toClient::gameReviewError)},
                &NetworkManager::gameReviewFailed);
}

// --- Replies ----------------------------------------------------------------

QList<NetworkManager::HandlerEntry> NetworkManager::reviewHandlers()
{
    return {
        {wire::toClient::gameHistory, &NetworkManager::handleGameHistory},
        {wire::toClient::gameReview, &NetworkManager::handleGameReview},
        // The last player to forfeit hears of the kept game here.
        {wire::toClient::dealsRevealed, &NetworkManager::handleDealsRevealed},
    };
}

void NetworkManager::handleGameHistory(const QJsonObject &message)
{
    gameHistory_->setGames(jsonfield::readArray(message, QLatin1String(wire::key::games)));
    emit gameHistoryReceived();
}

void NetworkManager::handleGameReview(const QJsonObject &message)
{
    // The review model reads the record itself and refuses what does not
    // hang together; here only its envelope is checked.
    const QJsonValue record = message.value(QLatin1String(wire::key::record));
    if (!record.isObject()) {
        emit gameReviewFailed(tr("La partie reçue est illisible."));
        return;
    }
    emit gameReviewReceived(jsonfield::readString(message, QLatin1String(wire::key::id)),
                            jsonfield::readInt(message, QLatin1String(wire::key::seat), -1), record.toObject());
}

void NetworkManager::handleDealsRevealed(const QJsonObject &message)
{
    setLastReviewId(reviewIdIn(message));
}

void NetworkManager::handleGameOverReview(const QJsonObject &message)
{
    setLastReviewId(reviewIdIn(message));
}

void NetworkManager::setLastReviewId(const QString &id)
{
    if (id == lastReviewId_)
        return;
    lastReviewId_ = id;
    emit lastReviewIdChanged();
}
