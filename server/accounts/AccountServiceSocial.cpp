// Friends, lobby invitations and the contact form.
#include "AccountService.h"

#include "AccountRules.h"
#include "AccountStore.h"
#include "ContactStore.h"
#include "Database.h"
#include "FriendStore.h"
#include "MailTexts.h"
#include "Mailer.h"
#include "RequestFields.h"

#include <QJsonArray>
#include <QSet>

#include <limits>
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

namespace {

// Handles friendships, lobby invitations and contact messages. The friend and lobby actions
// resolve the connection to an account, read the request, turn pseudos into accounts and check the
// relation before they change anything; the other player is told through peers_ only afterwards.
// Throttles shared by the handlers limit what one sender can cause, and they work in two steps, a
// test with fits and a later record, so that a refused action uses up no share. The contact form
// is also open to guests, and the friends list answers them with empty lists.
constexpr int kUnbounded = std::numeric_limits<int>::max();  // the rules judge the length
constexpr int kMaxInvitations = 16;

AccountReply reply(const QJsonObject& message)
{
    return {{message}, std::nullopt, false};
}

AccountReply friendFailure(const QString& error)
{
    return reply(fields::failure(QLatin1String(wire::toClient::friendRequestFailed), error));
}

AccountReply contactFailure(const QString& error)
{
    return reply(fields::failure(QLatin1String(wire::toClient::contactMessageFailed), error));
}

// Accepting, rejecting, removing and inviting report their errors with this general message;
// sending a friend request and the contact form have failure types of their own.
AccountReply plainError(const QString& message)
{
    return reply(fields::error(message));
}

QString signInFirstText()
{
    return QStringLiteral("Connectez-vous à un compte pour gérer vos amis");
}

// An account without an avatar is shown with the default one, so clients receive a usable value in
// each friend message.
QString avatarOrDefault(const QString& avatar)
{
    return avatar.isEmpty() ? rules::defaultAvatar() : avatar;
}

} // namespace

AccountReply AccountService::onSendFriendRequest(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto me = signedInAccount(from);
    if (!me) return friendFailure(signInFirstText());
    // Read without a length bound so that an overlong pseudo is answered as an unknown player, not
    // as an invalid request. The size test below keeps it from reaching the store.
    const auto targetPseudo = fields::text(request, wire::key::targetPseudo, kUnbounded);
    if (!targetPseudo) return friendFailure(fields::invalidRequestText());
    const auto target = targetPseudo->size() <= rules::kMaxPseudoLength ? accounts_->byPseudo(*targetPseudo)
                                                                          : std::nullopt;
    if (!target) return friendFailure(QStringLiteral("Joueur introuvable"));
    if (target->id == me->id) return friendFailure(QStringLiteral("Vous ne pouvez pas vous ajouter vous-même"));
    if (friends_->areFriends(me->id, target->id)) return friendFailure(QStringLiteral("Ce joueur est déjà votre ami"));
    // Both directions are checked: a request that crosses one from the other player is refused,
    // not turned into a friendship, and the player has to accept the one received.
    if (friends_->requestExists(me->id, target->id)) return friendFailure(QStringLiteral("Demande déjà envoyée"));
    if (friends_->requestExists(target->id, me->id))
        return friendFailure(QStringLiteral("Ce joueur vous a déjà envoyé une demande"));
    // A request sent again after each refusal was a toast each time: a
    // sender has a share per hour, and a smaller one towards one player.
    const QString sender = QString::number(me->id);
    // The key has a direction: account 7 asking account 12 counts under "7>12", and the reverse
    // under "12>7".
    const QString pair = sender + QLatin1Char('>') + QString::number(target->id);
    // Only tested here. The counts are recorded once the request is stored, so a database error
    // costs the sender nothing.
    if (!friendRequestsBySender_.fits(sender) || !friendRequestsByPair_.fits(pair))
        return friendFailure(QStringLiteral("Trop de demandes d'ami. Réessayez plus tard."));
    if (!friends_->addRequest(me->id, target->id, clock_()))
        return friendFailure(QStringLiteral("Erreur du serveur, veuillez réessayer"));
    friendRequestsBySender_.record(sender);
    friendRequestsByPair_.record(pair);

    // Past its share of toasts, the player finds the request in its list.
    if (peers_ && peers_->isOnline(target->id) && friendToastsByTarget_.tryAcquire(QString::number(target->id)))
        peers_->deliver(target->id, {{wire::key::type, wire::toClient::friendRequestReceived},
                                     {wire::key::fromPseudo, me->pseudo},
                                     {wire::key::fromAvatar, avatarOrDefault(me->avatar)}});
    // The answer is the same whether or not the target was online or got a toast, since the
    // request is stored either way.
    return reply({{wire::key::type, wire::toClient::friendRequestSent}});
}

AccountReply AccountService::onAcceptFriendRequest(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto me = signedInAccount(from);
    if (!me) return plainError(signInFirstText());
    const auto requesterPseudo = fields::text(request, wire::key::requesterPseudo, kUnbounded);
    if (!requesterPseudo) return plainError(fields::invalidRequestText());
    const auto requester = requesterPseudo->size() <= rules::kMaxPseudoLength
                               ? accounts_->byPseudo(*requesterPseudo)
                               : std::nullopt;
    if (!requester) return plainError(QStringLiteral("Joueur introuvable"));

    // Removing the request and creating the friendship go together: if the second step fails, the
    // return leaves the transaction uncommitted and the request is not lost.
    Transaction tx(*db_);
    // The sender comes first, as in addRequest. The result doubles as the check that this player
    // did ask, so nobody can befriend an account that sent no request.
    if (!friends_->removeRequest(requester->id, me->id))
        return plainError(QStringLiteral("Aucune demande d'ami de ce joueur"));
    // The commit comes before any message leaves, so neither side hears of a friendship that was
    // not saved.
    if (!friends_->befriend(me->id, requester->id, clock_()) || !tx.commit())
        return plainError(QStringLiteral("Erreur du serveur, veuillez réessayer"));

    // The requester's friends screen refreshes on this.
    if (peers_ && peers_->isOnline(requester->id))
        peers_->deliver(requester->id, {{wire::key::type, wire::toClient::friendRequestAccepted}, {wire::key::pseudo, me->pseudo}});
    // Both players get the same message type, each with the other's pseudo.
    return reply({{wire::key::type, wire::toClient::friendRequestAccepted}, {wire::key::pseudo, requester->pseudo}});
}

AccountReply AccountService::onRejectFriendRequest(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto me = signedInAccount(from);
    if (!me) return plainError(signInFirstText());
    const auto requesterPseudo = fields::text(request, wire::key::requesterPseudo, kUnbounded);
    if (!requesterPseudo) return plainError(fields::invalidRequestText());
    const auto requester = requesterPseudo->size() <= rules::kMaxPseudoLength
                               ? accounts_->byPseudo(*requesterPseudo)
                               : std::nullopt;
    // An unknown pseudo and a player who sent no request get the same answer. The requester is not
    // told of the refusal.
    if (!requester || !friends_->removeRequest(requester->id, me->id))
        return plainError(QStringLiteral("Aucune demande d'ami de ce joueur"));
    return reply({{wire::key::type, wire::toClient::friendRequestRejected}});
}

AccountReply AccountService::onGetFriendsList(const QJsonObject&, const ConnectionIdentity& from)
{
    QJsonArray friendsJson;
    QJsonArray pendingJson;
    // Without an account both lists stay empty and the reply is still a normal friends list, not
    // an error.
    if (const auto me = signedInAccount(from)) {
        for (const FriendEntry& f : friends_->friendsOf(me->id))
            friendsJson.append(QJsonObject{{wire::key::pseudo, f.pseudo},
                                           {wire::key::avatar, avatarOrDefault(f.avatar)},
                                           {wire::key::online, peers_ && peers_->isOnline(f.id)}});
        // Pending requests carry no online flag, unlike friends: presence is shown only once the
        // friendship exists.
        for (const FriendEntry& r : friends_->requestsTo(me->id))
            pendingJson.append(QJsonObject{{wire::key::pseudo, r.pseudo}, {wire::key::avatar, avatarOrDefault(r.avatar)}});
    }
    return reply({{wire::key::type, wire::toClient::friendsList}, {wire::key::friends, friendsJson}, {wire::key::pendingRequests, pendingJson}});
}

AccountReply AccountService::onRemoveFriend(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto me = signedInAccount(from);
    if (!me) return plainError(signInFirstText());
    const auto pseudo = fields::text(request, wire::key::pseudo, kUnbounded);
    if (!pseudo) return plainError(fields::invalidRequestText());
    const auto other = pseudo->size() <= rules::kMaxPseudoLength ? accounts_->byPseudo(*pseudo) : std::nullopt;
    // unfriend also serves as the test that the two were friends; when it fails, nobody is
    // notified.
    if (!other || !friends_->unfriend(me->id, other->id))
        return plainError(QStringLiteral("Ce joueur n'est pas dans vos amis"));
    // Both sides are told: an open friends list on the other side refreshes.
    if (peers_) peers_->deliver(other->id, {{wire::key::type, wire::toClient::friendRemoved}, {wire::key::pseudo, me->pseudo}});
    return reply({{wire::key::type, wire::toClient::friendRemoved}, {wire::key::pseudo, other->pseudo}});
}

AccountReply AccountService::onInviteToLobby(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto me = signedInAccount(from);
    if (!me) return plainError(signInFirstText());
    // The lobby code comes from the connection's identity, never from the request, so players can
    // only invite to the lobby they are in.
    if (from.lobbyCode.isEmpty()) return plainError(QStringLiteral("Vous n'êtes pas dans un salon privé"));
    const auto pseudos = fields::textList(request, wire::key::invitedPseudos, kMaxInvitations, rules::kMaxPseudoLength);
    if (!pseudos) return plainError(fields::invalidRequestText());

    // Holds account ids, not pseudos, so two entries that lead to the same account produce one
    // toast.
    QSet<qint64> invited;
    int delivered = 0;
    bool refusedForShare = false;
    for (const QString& pseudo : *pseudos) {
        const auto friendAccount = accounts_->byPseudo(pseudo);
        // Online friends only: anyone else is skipped without a word.
        if (!friendAccount || invited.contains(friendAccount->id) ||
            !friends_->areFriends(me->id, friendAccount->id) || !peers_ || !peers_->isOnline(friendAccount->id))
            continue;
        // Added before the shares are tested, so the set holds the eligible friends, including
        // those refused below. The final replies rely on this to tell "nobody online" from "too
        // many invitations".
        invited.insert(friendAccount->id);
        // Each invitation is a toast: a sender's share, a smaller one to
        // one friend, and a bound on what one friend receives from all.
        const QString sender = QString::number(me->id);
        const QString target = QString::number(friendAccount->id);
        const QString pair = sender + QLatin1Char('>') + target;
        // Once the sender's share is spent no later name can pass, so the loop ends. The pair and
        // target limits concern this friend alone, and the next one is still tried.
        if (!invitationsBySender_.fits(sender)) {
            refusedForShare = true;
            break;
        }
        if (!invitationsByPair_.fits(pair) || !invitationsByTarget_.fits(target)) {
            refusedForShare = true;
            continue;
        }
        // Recorded inside the loop so that the next friend is tested against the updated count:
        // with two invitations left and five friends online, two are delivered and the third ends
        // the loop.
        invitationsBySender_.record(sender);
        invitationsByPair_.record(pair);
        invitationsByTarget_.record(target);
        ++delivered;
        peers_->deliver(friendAccount->id,
                        {{wire::key::type, wire::toClient::lobbyInviteReceived}, {wire::key::lobbyCode, from.lobbyCode}, {wire::key::fromPseudo, me->pseudo}});
    }
    // A partial success counts as success: the refusal is reported only when nothing at all went
    // out. Two friends invited and one over its limit still gives lobbyInviteSent.
    if (delivered == 0 && refusedForShare)
        return plainError(QStringLiteral("Trop d'invitations. Réessayez dans quelques minutes."));
    // Reached with an empty set when no name was an online friend, or when the list itself was
    // empty.
    if (invited.isEmpty()) return plainError(QStringLiteral("Aucun ami en ligne à inviter"));
    return reply({{wire::key::type, wire::toClient::lobbyInviteSent}});
}

// A few messages an hour per connection and per account, and a larger share
// per network address (players behind one router or proxy share it): a
// flood is cut whether it comes on one link, one account, or new links from
// one place.
bool AccountService::takeContactShare(const ConnectionIdentity& from)
{
    // The prefixes keep connection 5 and account 5 apart, since both are counted in the same
    // throttle. A signed-in sender is counted under both, so reconnecting does not renew the
    // account's share.
    QStringList senders;
    if (from.connectionId > 0) senders.append(QStringLiteral("link:%1").arg(from.connectionId));
    if (from.isSignedIn()) senders.append(QStringLiteral("account:%1").arg(from.accountId));
    // All the limits are tested before any is recorded. If the link still has room but the account
    // is full, the message is refused and the link's count stays as it was.
    for (const QString& sender : std::as_const(senders))
        if (!contactsBySender_.fits(sender)) return false;
    if (!contactsByAddress_.fits(from.peerAddress)) return false;
    for (const QString& sender : std::as_const(senders)) contactsBySender_.record(sender);
    contactsByAddress_.record(from.peerAddress);
    return true;
}

AccountReply AccountService::onSendContactMessage(const QJsonObject& request, const ConnectionIdentity& from)
{
    const auto name = fields::text(request, wire::key::senderName, 100);
    const auto email = fields::text(request, wire::key::senderEmail, rules::kMaxEmailLength);
    const auto subject = fields::text(request, wire::key::subject, 200);
    const auto message = fields::text(request, wire::key::message, fields::kMaxTextLength);
    if (!name || !email || !subject || !message)
        return contactFailure(QStringLiteral("Message invalide ou trop long (5000 caractères au plus)"));
    // Trimmed only for this test: the message is stored and mailed as typed, while name and
    // subject lose their outer spaces.
    if (message->trimmed().isEmpty()) return contactFailure(QStringLiteral("Le message ne peut pas être vide"));
    const QString givenAddress = rules::normalizedEmail(*email);
    // An empty address is accepted, so a guest may write without leaving one; only an address that
    // was given has to be well formed.
    if (!givenAddress.isEmpty() && !rules::emailProblem(givenAddress).isEmpty())
        return contactFailure(QStringLiteral("Adresse email invalide"));

    // Taken after the checks on the form, so a mistyped one costs nothing, but before the store,
    // so a message the database fails to save still counts.
    if (!takeContactShare(from))
        return contactFailure(QStringLiteral("Trop de messages envoyés. Réessayez plus tard."));

    // A signed-in sender is named by its account, never by the request; a
    // guest's name and address are only what it typed.
    ContactMessage contact{from.accountId, name->trimmed(), givenAddress, subject->trimmed(), *message};
    if (const auto account = signedInAccount(from)) {
        contact.senderName = account->pseudo;
        contact.senderEmail = account->email;
    } else {
        // The identity may carry an account id for which no account was found; it is cleared so
        // that the message is kept as a guest's.
        contact.accountId = 0;
    }
    if (!contacts_->add(contact, clock_()))
        return contactFailure(QStringLiteral("Erreur du serveur, veuillez réessayer"));
    // The copy goes out only if an address is configured. The message is already stored by then,
    // so the result of the mailing does not change the answer.
    if (!config_.mail.makerAddress.isEmpty())
        mailer_->send(mails::contactCopy(config_.mail.makerAddress, contact.senderName, contact.senderEmail,
                                         contact.accountId > 0, contact.subject, contact.message));
    return reply({{wire::key::type, wire::toClient::contactMessageSuccess}});
}
