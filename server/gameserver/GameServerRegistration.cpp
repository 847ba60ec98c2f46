// "register" (guest identity, version check, resumption of a game after a
// drop) and the profile updates.
#include "AccountService.h"
#include "ClientConnection.h"
#include "GameServer.h"
#include "GameSession.h"
#include "PlayerIdentity.h"
#include "RequestFields.h"

#include <QPointer>
#include <QTimer>

void GameServer::onRegister(ClientConnection* from, const QJsonObject& message)
{
    const auto version = fields::integer(message, "version");
    if (!version || *version < config_.minimumClientVersion) {
        from->send({{"type", "versionError"},
                    {"message", QStringLiteral("Votre version du jeu est trop ancienne. "
                                               "Veuillez mettre à jour l'application pour continuer à jouer.")}});
        return;
    }
    QString pseudo = identity::acceptedPseudo(fields::text(message, "playerName").value_or(QString()));
    if (pseudo.isEmpty()) {
        from->sendError(QStringLiteral("Pseudo invalide : de 1 à %1 caractères visibles").arg(identity::kMaxPseudoLength));
        return;
    }
    const QString avatar = identity::acceptedAvatar(fields::text(message, "avatar").value_or(QString()));
    // With accounts, a banner is the account's own (earned) one; a guest has none.
    QString banner = accounts_ ? QString()
                               : identity::acceptedBanner(fields::text(message, "banner").value_or(QString()));
    const bool wasInGame = fields::boolean(message, "wasInGame").value_or(false);

    // A signed-in link plays under its account's name and banner, whatever it asks for.
    std::optional<PublicProfile> profile;
    if (accounts_ && from->accountId > 0) profile = accounts_->publicProfile(from->accountId);
    if (profile) pseudo = profile->pseudo;

    if (from->isRegistered() && from->pseudo != pseudo) {
        if (from->game() || from->queued || !from->lobbyCode.isEmpty()) {
            from->sendError(QStringLiteral("Impossible de changer de pseudo pendant une partie ou une recherche"));
            return;
        }
        byPseudo_.remove(from->pseudo);
        from->pseudo.clear();
    }
    // A pseudonym belongs to one live connection; another may only take it
    // over once the first has closed (a reconnection).
    ClientConnection* holder = byPseudo_.value(pseudo);
    if (holder && holder != from) {
        // A player coming back to a game may find its old link not yet seen
        // as dead (no close ever reached us): probe it, and only a holder
        // that stays silent gives the pseudonym up.
        if (wasInGame && holder->game() && !from->property("probing").toBool()) {
            probeHolder(holder, from, message);
            return;
        }
        from->sendError(QStringLiteral("Ce pseudo est déjà utilisé par un joueur connecté"));
        return;
    }
    // An account's name is not for guests: only the link that held it a
    // moment ago gets it back without signing in.
    if (accounts_ && !profile)
        if (const auto owner = accounts_->accountIdOf(pseudo)) {
            if (!resumeAccount(from, *owner)) {
                from->sendError(QStringLiteral("Ce pseudo appartient à un compte : connectez-vous pour l'utiliser"));
                return;
            }
            profile = accounts_->publicProfile(*owner);
        }
    if (profile) {
        // The account's own spelling, which another link may hold.
        pseudo = profile->pseudo;
        banner = profile->banner;
        holder = byPseudo_.value(pseudo);
        if (holder && holder != from) {
            from->sendError(QStringLiteral("Ce pseudo est déjà utilisé par un joueur connecté"));
            return;
        }
    }
    const bool alreadyRegistered = holder == from;
    from->pseudo = pseudo;
    from->avatar = avatar;
    from->banner = banner;
    byPseudo_.insert(pseudo, from);
    from->send({{"type", "registered"},
                {"playerName", pseudo},
                {"avatar", avatar},
                {"connectionId", QString::number(from->id())}});
    if (alreadyRegistered || from->game()) return;

    for (GameSession* game : std::as_const(games_)) {
        const int seat = game->resumableSeat(pseudo, from->accountId);
        if (seat < 0) continue;
        game->resume(seat, from);
        return;
    }
    if (wasInGame)
        from->send({{"type", "gameNoLongerExists"},
                    {"message", QStringLiteral("La partie est terminée ou n'existe plus.")}});
}

void GameServer::onUpdateAvatar(ClientConnection* from, const QJsonObject& message)
{
    // An account keeps its avatar too; the link shows it at once either way.
    if (accounts_ && from->accountId > 0)
        onAccountRequest(from, message);
    else if (!requireRegistered(from))
        return;
    from->avatar = identity::acceptedAvatar(fields::text(message, "avatar").value_or(QString()));
    if (Lobby* lobby = lobbies_.find(from->lobbyCode)) lobby->broadcastUpdate();
}

void GameServer::onUpdateBanner(ClientConnection* from, const QJsonObject& message)
{
    if (accounts_) {
        // Only an earned banner is adopted (the accounts side checks); a
        // guest earns none, so its request changes nothing.
        if (from->accountId > 0) onAccountRequest(from, message);
        return;
    }
    if (!requireRegistered(from)) return;
    from->banner = identity::acceptedBanner(fields::text(message, "banner").value_or(QString()));
}

// The holder is pinged: an answer (or any frame) settles it at once and the
// newcomer is refused as any other; only a holder still silent when the
// probe ends gives the pseudonym up.
void GameServer::probeHolder(ClientConnection* holder, ClientConnection* newcomer, const QJsonObject& message)
{
    newcomer->setProperty("probing", true);
    auto* probe = new QTimer(newcomer);
    probe->setSingleShot(true);
    auto settle = [this, silent = QPointer<ClientConnection>(holder), newcomer, message, probe](bool dropHolder) {
        probe->stop();
        probe->deleteLater();
        if (silent) {
            disconnect(silent, nullptr, probe, nullptr);
            if (dropHolder) {
                silent->disconnect(this);
                onClosed(silent);
                silent->abort();
            }
        }
        onRegister(newcomer, message);
        newcomer->setProperty("probing", false);
    };
    // Made with the probe as context, these end with it.
    connect(holder, &ClientConnection::heard, probe, [settle] { settle(false); });
    connect(holder, &ClientConnection::closed, probe, [settle] { settle(false); });
    connect(probe, &QTimer::timeout, probe, [settle] { settle(true); });
    probe->start(config_.takeoverProbeMs);
    holder->ping();
}
