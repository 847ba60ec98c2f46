/*
 * Maps each rule or protocol error to the French text shown to players. The strings are literals,
 * so callers may keep the pointer and must not free it.
 */
#include "coinche/error.h"

namespace coinche {

const char* errorMessage(Error error) {
    // There is no default case, which lets compilers that check enum switches report an unhandled
    // enumerator; a value matching no case falls through to the generic text below.
    switch (error) {
    case Error::None: return "";
    case Error::InvalidSeat: return "Place inconnue";
    case Error::WrongPhase: return "Action impossible à ce moment de la partie";
    case Error::NotYourTurn: return "Ce n'est pas votre tour";
    case Error::UnknownBid: return "Annonce inconnue";
    case Error::InvalidSuit: return "Couleur d'annonce invalide";
    case Error::BidTooLow: return "L'annonce doit dépasser l'annonce en cours";
    case Error::CoincheNotAllowed: return "Coinche impossible";
    case Error::SurcoincheNotAllowed: return "Surcoinche impossible";
    case Error::InvalidCard: return "Carte inconnue";
    case Error::CardNotInHand: return "Cette carte n'est pas dans votre main";
    case Error::MustFollowSuit: return "Vous devez fournir la couleur demandée";
    case Error::MustOvertake: return "Vous devez monter";
    case Error::MustTrump: return "Vous devez couper";
    case Error::MustOvertrump: return "Vous devez surcouper";
    }
    return "Erreur inconnue";
}

} // namespace coinche
