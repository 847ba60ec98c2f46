#pragma once
// Why a bid or a card was refused. Messages are French, ready to be shown to
// the player by the server as they are.
#include <cstdint>

namespace coinche {

enum class Error : uint8_t {
    None,
    InvalidSeat,
    WrongPhase,
    NotYourTurn,
    UnknownBid,
    InvalidSuit,
    BidTooLow,
    CoincheNotAllowed,
    SurcoincheNotAllowed,
    InvalidCard,
    CardNotInHand,
    MustFollowSuit,
    MustOvertake,
    MustTrump,
    MustOvertrump,
};

const char* errorMessage(Error error);

} // namespace coinche
