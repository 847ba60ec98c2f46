// Replies that only report a failure: the text they carry goes to the view
// through one signal each, so a table says it all.

#include "NetworkManager.h"

QList<NetworkManager::FailureReply> NetworkManager::failureReplies()
{
    return {
        // Accounts
        {"registerAccountFailed", "error", &NetworkManager::registerFailed},
        {"requestVerificationCodeFailed", "error", &NetworkManager::verificationCodeFailed},
        {"verifyCodeFailed", "error", &NetworkManager::verifyCodeFailed},
        {"loginAccountFailed", "error", &NetworkManager::loginFailed},
        {"deleteAccountFailed", "error", &NetworkManager::deleteAccountFailed},
        {"forgotPasswordFailed", "error", &NetworkManager::forgotPasswordFailed},
        {"changePasswordFailed", "error", &NetworkManager::changePasswordFailed},
        {"changePseudoFailed", "error", &NetworkManager::changePseudoFailed},
        {"changeEmailFailed", "error", &NetworkManager::changeEmailFailed},
        {"requestEmailChangeCodeFailed", "error", &NetworkManager::emailChangeCodeFailed},
        {"verifyEmailChangeFailed", "error", &NetworkManager::verifyEmailChangeFailed},
        {"setAnonymousFailed", "error", &NetworkManager::setAnonymousFailed},
        // Matchmaking
        {"lobbyError", "message", &NetworkManager::lobbyError},
        // Social
        {"contactMessageFailed", "error", &NetworkManager::contactMessageFailed},
        {"friendRequestFailed", "error", &NetworkManager::friendRequestFailed},
    };
}

const QHash<QString, NetworkManager::FailureReply> &NetworkManager::failureTable()
{
    static const QHash<QString, FailureReply> table = [] {
        QHash<QString, FailureReply> byType;
        for (const FailureReply &reply : failureReplies()) {
            // A type has one meaning: a handler or a failure text, never both.
            Q_ASSERT(!dispatchTable().contains(QLatin1String(reply.type)));
            byType.insert(QString::fromLatin1(reply.type), reply);
        }
        return byType;
    }();
    return table;
}
