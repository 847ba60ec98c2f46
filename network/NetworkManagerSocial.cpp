// Social family: friends, lobby invitations, statistics and the contact form.
// The client keeps no state here: lists are handed to the views as received.

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {
QString readText(const QJsonObject &message, const char *key)
{
    return jsonfield::readString(message, QLatin1String(key));
}
} // namespace

// --- Requests ---------------------------------------------------------------

void NetworkManager::requestStats(const QString &pseudo)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("getStats")},
                 {QStringLiteral("pseudo"), pseudo}});
}

void NetworkManager::sendFriendRequest(const QString &targetPseudo)
{
    sendAwaited({{QStringLiteral("type"), QStringLiteral("sendFriendRequest")},
                 {QStringLiteral("targetPseudo"), targetPseudo}},
                {QStringLiteral("friendRequestSent"), QStringLiteral("friendRequestFailed")},
                &NetworkManager::friendRequestFailed);
}

void NetworkManager::acceptFriendRequest(const QString &requesterPseudo)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("acceptFriendRequest")},
                 {QStringLiteral("requesterPseudo"), requesterPseudo}});
}

void NetworkManager::rejectFriendRequest(const QString &requesterPseudo)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("rejectFriendRequest")},
                 {QStringLiteral("requesterPseudo"), requesterPseudo}});
}

void NetworkManager::getFriendsList()
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("getFriendsList")}});
}

void NetworkManager::removeFriend(const QString &pseudo)
{
    sendMessage({{QStringLiteral("type"), QStringLiteral("removeFriend")},
                 {QStringLiteral("pseudo"), pseudo}});
}

void NetworkManager::inviteFriendsToLobby(const QVariantList &pseudos)
{
    QJsonArray invited;
    for (const QVariant &pseudo : pseudos)
        invited.append(pseudo.toString());
    sendMessage({{QStringLiteral("type"), QStringLiteral("inviteToLobby")},
                 {QStringLiteral("invitedPseudos"), invited}});
}

void NetworkManager::sendContactMessage(const QString &senderName, const QString &senderEmail,
                                        const QString &subject, const QString &message)
{
    sendAwaited({{QStringLiteral("type"), QStringLiteral("sendContactMessage")},
                 {QStringLiteral("senderName"), senderName},
                 {QStringLiteral("senderEmail"), senderEmail},
                 {QStringLiteral("subject"), subject},
                 {QStringLiteral("message"), message}},
                {QStringLiteral("contactMessageSuccess"), QStringLiteral("contactMessageFailed")},
                &NetworkManager::contactMessageFailed);
}

// --- Replies ----------------------------------------------------------------

// "statsData" is deliberately absent: the statistics views read it from
// messageReceived themselves.
QList<NetworkManager::HandlerEntry> NetworkManager::socialHandlers()
{
    return {
        {"contactMessageSuccess", &NetworkManager::handleContactMessageSuccess},
        {"friendRequestSent", &NetworkManager::handleFriendRequestSent},
        {"friendRequestReceived", &NetworkManager::handleFriendRequestReceived},
        {"friendRequestAccepted", &NetworkManager::handleFriendRequestAccepted},
        {"friendRequestRejected", &NetworkManager::handleFriendRequestRejected},
        {"friendsList", &NetworkManager::handleFriendsList},
        {"friendRemoved", &NetworkManager::handleFriendRemoved},
        {"lobbyInviteReceived", &NetworkManager::handleLobbyInviteReceived},
        {"lobbyInviteSent", &NetworkManager::handleLobbyInviteSent},
    };
}

void NetworkManager::handleFriendRequestSent(const QJsonObject &)
{
    emit friendRequestSent();
}

void NetworkManager::handleFriendRequestReceived(const QJsonObject &message)
{
    emit friendRequestReceived(readText(message, "fromPseudo"), readText(message, "fromAvatar"));
}

void NetworkManager::handleFriendRequestAccepted(const QJsonObject &message)
{
    emit friendRequestAccepted(readText(message, "pseudo"));
}

void NetworkManager::handleFriendRequestRejected(const QJsonObject &)
{
    emit friendRequestRejected();
}

void NetworkManager::handleFriendsList(const QJsonObject &message)
{
    emit friendsListReceived(
        jsonfield::readArray(message, QLatin1String("friends")).toVariantList(),
        jsonfield::readArray(message, QLatin1String("pendingRequests")).toVariantList());
}

void NetworkManager::handleFriendRemoved(const QJsonObject &message)
{
    emit friendRemoved(readText(message, "pseudo"));
}

void NetworkManager::handleLobbyInviteReceived(const QJsonObject &message)
{
    emit lobbyInviteReceived(readText(message, "fromPseudo"), readText(message, "lobbyCode"));
}

void NetworkManager::handleLobbyInviteSent(const QJsonObject &)
{
    emit lobbyInviteSent();
}

void NetworkManager::handleContactMessageSuccess(const QJsonObject &)
{
    emit contactMessageSuccess();
}
