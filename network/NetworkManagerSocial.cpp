// Social family: friends, lobby invitations, statistics and the contact form.
// The client keeps no state here: lists are handed to the views as received.

#include "NetworkManager.h"

#include "JsonFields.h"

#include <QJsonArray>
#include <QJsonObject>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {
// Spares the handlers below the QLatin1String wrapping that jsonfield::readString needs around the
// plain character keys of the wire header.
QString readText(const QJsonObject &message, const char *key)
{
    return jsonfield::readString(message, QLatin1String(key));
}
} // namespace

// --- Requests ---------------------------------------------------------------

void NetworkManager::requestStats(const QString &pseudo)
{
    // Sent without naming any awaited reply, so no failure signal is tied to this request.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::getStats)},
                 {QLatin1String(wire::key::pseudo), pseudo}});
}

void NetworkManager::sendFriendRequest(const QString &targetPseudo)
{
    // Either of the two reply types settles the request. Success goes on to
    // handleFriendRequestSent, while a failure is reported through the friendRequestFailed signal
    // given here.
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::sendFriendRequest)},
                 {QLatin1String(wire::key::targetPseudo), targetPseudo}},
                {QLatin1String(wire::toClient::friendRequestSent), QLatin1String(wire::toClient::friendRequestFailed)},
                &NetworkManager::friendRequestFailed);
}

void NetworkManager::acceptFriendRequest(const QString &requesterPseudo)
{
    // The pseudonym is that of the player who asked, not of the one accepting; the message does
    // not say who accepts.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::acceptFriendRequest)},
                 {QLatin1String(wire::key::requesterPseudo), requesterPseudo}});
}

void NetworkManager::rejectFriendRequest(const QString &requesterPseudo)
{
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::rejectFriendRequest)},
                 {QLatin1String(wire::key::requesterPseudo), requesterPseudo}});
}

void NetworkManager::getFriendsList()
{
    // Returns nothing despite its name: the answer comes later through handleFriendsList, which
    // emits friendsListReceived.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::getFriendsList)}});
}

void NetworkManager::removeFriend(const QString &pseudo)
{
    // No list is edited here. Views learn of the removal from the friendRemoved signal, or from a
    // newly requested list.
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::removeFriend)},
                 {QLatin1String(wire::key::pseudo), pseudo}});
}

void NetworkManager::inviteFriendsToLobby(const QVariantList &pseudos)
{
    // All the invited names go in one message, so a single call makes a single request whatever
    // their number. The message names no lobby, and an empty list is sent as an empty array.
    QJsonArray invited;
    for (const QVariant &pseudo : pseudos)
        invited.append(pseudo.toString());
    sendMessage({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::inviteToLobby)},
                 {QLatin1String(wire::key::invitedPseudos), invited}});
}

void NetworkManager::sendContactMessage(const QString &senderName, const QString &senderEmail,
                                        const QString &subject, const QString &message)
{
    // The four texts are sent as typed, with no check or trimming here. The visitor's text goes
    // under the "message" key, beside the "type" key that names the request.
    sendAwaited({{QLatin1String(wire::key::type), QLatin1String(wire::toServer::sendContactMessage)},
                 {QLatin1String(wire::key::senderName), senderName},
                 {QLatin1String(wire::key::senderEmail), senderEmail},
                 {QLatin1String(wire::key::subject), subject},
                 {QLatin1String(wire::key::message), message}},
                {QLatin1String(wire::toClient::contactMessageSuccess), QLatin1String(wire::toClient::contactMessageFailed)},
                &NetworkManager::contactMessageFailed);
}

// --- Replies ----------------------------------------------------------------

// "statsData" is deliberately absent: the statistics views read it from
// messageReceived themselves.
QList<NetworkManager::HandlerEntry> NetworkManager::socialHandlers()
{
    // The failure types of friend requests and of the contact form have no line here: sendAwaited
    // receives them together with the signal that reports them.
    return {
        {wire::toClient::contactMessageSuccess, &NetworkManager::handleContactMessageSuccess},
        {wire::toClient::friendRequestSent, &NetworkManager::handleFriendRequestSent},
        {wire::toClient::friendRequestReceived, &NetworkManager::handleFriendRequestReceived},
        {wire::toClient::friendRequestAccepted, &NetworkManager::handleFriendRequestAccepted},
        {wire::toClient::friendRequestRejected, &NetworkManager::handleFriendRequestRejected},
        {wire::toClient::friendsList, &NetworkManager::handleFriendsList},
        {wire::toClient::friendRemoved, &NetworkManager::handleFriendRemoved},
        {wire::toClient::lobbyInviteReceived, &NetworkManager::handleLobbyInviteReceived},
        {wire::toClient::lobbyInviteSent, &NetworkManager::handleLobbyInviteSent},
    };
}

void NetworkManager::handleFriendRequestSent(const QJsonObject &)
{
    // The signal carries no name, so a view that wants to show whom the request went to must
    // remember it from its own call.
    emit friendRequestSent();
}

void NetworkManager::handleFriendRequestReceived(const QJsonObject &message)
{
    // Passes on the asker's pseudonym and avatar. Nothing is stored, so a view that is not
    // listening at this moment has to ask for the friends list to find the request.
    emit friendRequestReceived(readText(message, wire::key::fromPseudo), readText(message, wire::key::fromAvatar));
}

void NetworkManager::handleFriendRequestAccepted(const QJsonObject &message)
{
    // Unlike a rejection, which is signalled without a name, an acceptance says which player it
    // concerns.
    emit friendRequestAccepted(readText(message, wire::key::pseudo));
}

void NetworkManager::handleFriendRequestRejected(const QJsonObject &)
{
    emit friendRequestRejected();
}

void NetworkManager::handleFriendsList(const QJsonObject &message)
{
    // Friends and pending requests leave in one signal, so a view can replace both lists together.
    // toVariantList turns each JSON object into a QVariantMap, whose keys are the wire names that
    // views must use.
    emit friendsListReceived(
        jsonfield::readArray(message, QLatin1String(wire::key::friends)).toVariantList(),
        jsonfield::readArray(message, QLatin1String(wire::key::pendingRequests)).toVariantList());
}

void NetworkManager::handleFriendRemoved(const QJsonObject &message)
{
    emit friendRemoved(readText(message, wire::key::pseudo));
}

void NetworkManager::handleLobbyInviteReceived(const QJsonObject &message)
{
    // Receiving an invitation joins nothing: the code is handed to the view, and entering a lobby
    // takes a separate joinPrivateLobby call.
    emit lobbyInviteReceived(readText(message, wire::key::fromPseudo), readText(message, wire::key::lobbyCode));
}

void NetworkManager::handleLobbyInviteSent(const QJsonObject &)
{
    // Confirms the request as a whole; the signal does not tell which of the invited players were
    // reached.
    emit lobbyInviteSent();
}

void NetworkManager::handleContactMessageSuccess(const QJsonObject &)
{
    // This is the success half of sendContactMessage; the form can be cleared on this signal
    // without losing a text that failed to leave.
    emit contactMessageSuccess();
}
