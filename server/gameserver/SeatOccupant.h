#pragma once
// Who sits at one seat of a game: a bot from the start, or a human whose
// connection may drop and whose seat a stand-in bot may play for a while.
// The human's live connection is not kept here: the game holds the link
// between its seats and their connections (GameSession::connectionAt).
#include <QString>
#include <QtGlobal>

struct SeatOccupant {
    QString name;
    QString avatar = QStringLiteral("avataaars1.svg");
    QString banner;
    bool isBot = false;
    bool standInBot = false;                 // a bot plays the human's seat
    bool forfeited = false;                  // left for good
    qint64 accountId = 0;                    // 0: a guest or a bot (no statistics)
    bool anonymous = false;                  // the others see "Anonyme"

    bool isHuman() const { return !isBot; }
    bool botControlled() const { return isBot || standInBot || forfeited; }
    bool isGuest() const { return !isBot && accountId == 0; }
    // The name the other players are shown.
    QString publicName() const { return anonymous ? QStringLiteral("Anonyme") : name; }
};
