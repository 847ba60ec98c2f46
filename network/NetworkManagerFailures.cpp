// Replies that only report a failure: the text they carry goes to the view
// through one signal each, so a table says it all.

#include "NetworkManager.h"
#include <coinche/wire_messages.h>

namespace wire = coinche::wire;

// Each row joins a message type, the key of the member that holds the text, and the signal to emit
// with it. The key is given per row because it varies: lobbyError and gameReviewError carry their
// text under message, the other rows under error. A new plain failure needs a row here and no
// handler of its own; failureTable() indexes it and handledMessageTypes() then lists it.
QList<NetworkManager::FailureReply> NetworkManager::failureReplies()
{
    return {
        // Accounts
        {wire::toClient::registerAccountFailed, wire::key::error, &NetworkManager::registerFailed},
        {wire::toClient::requestVerificationCodeFailed, wire::key::error, &NetworkManager::verificationCodeFailed},
        {wire::toClient::verifyCodeFailed, wire::key::error, &NetworkManager::verifyCodeFailed},
        {wire::toClient::loginAccountFailed, wire::key::error, &NetworkManager::loginFailed},
        {wire::toClient::deleteAccountFailed, wire::key::error, &NetworkManager::deleteAccountFailed},
        {wire::toClient::forgotPasswordFailed, wire::key::error, &NetworkManager::forgotPasswordFailed},
        {wire::toClient::changePasswordFailed, wire::key::error, &NetworkManager::changePasswordFailed},
        {wire::toClient::changePseudoFailed, wire::key::error, &NetworkManager::changePseudoFailed},
        {wire::toClient::changeEmailFailed, wire::key::error, &NetworkManager::changeEmailFailed},
        {wire::toClient::requestEmailChangeCodeFailed, wire::key::error, &NetworkManager::emailChangeCodeFailed},
        {wire::toClient::verifyEmailChangeFailed, wire::key::error, &NetworkManager::verifyEmailChangeFailed},
        {wire::toClient::setAnonymousFailed, wire::key::error, &NetworkManager::setAnonymousFailed},
        // Matchmaking
        {wire::toClient::lobbyError, wire::key::message, &NetworkManager::lobbyError},
        // Social
        {wire::toClient::contactMessageFailed, wire::key::error, &NetworkManager::contactMessageFailed},
        {wire::toClient::friendRequestFailed, wire::key::error, &NetworkManager::friendRequestFailed},
        // Kept games
        {wire::toClient::gameReviewError, wire::key::message, &NetworkManager::gameReviewFailed},
    };
}

// Indexes the rows of failureReplies() by message type. The table is built on the first call and
// lives until the program ends, so the returned reference stays valid between calls.
const QHash<QString, NetworkManager::FailureReply> &NetworkManager::failureTable()
{
    static const QHash<QString, FailureReply> table = [] {
        QHash<QString, FailureReply> byType;
        for (const FailureReply &reply : failureReplies()) {
            // A type has one meaning: a handler or a failure text, never both.
            Q_ASSERT(!dispatchTable().contains(QLatin1String(reply.type)));
            // Each type must appear once in failureReplies(): insert() replaces an entry with the
            // same key, so of two rows for one type only the later would remain.
            byType.insert(QString::fromLatin1(reply.type), reply);
        }
        return byType;
    }();
    return table;
}

QStringList NetworkManager::handledMessageTypes()
{
    // The two key sets are disjoint by the rule asserted in failureTable(), so joining them needs
    // no removal of duplicates. The order is that of the hashes and means nothing.
    return dispatchTable().keys() + failureTable().keys();
}
