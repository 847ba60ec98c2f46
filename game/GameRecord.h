#pragma once
// A whole kept game, "coinche-game/1" (docs/game-reviews.md): the four
// hands of every manche as dealt, the auction, every trick, the scores and
// the coach's entries. Read strictly: a record that does not hang together
// (a card played twice, a card not in its seat's hand, a trick out of turn)
// is refused with one French sentence, before any deal is checked.
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace gamerecord {

inline constexpr char kFormat[] = "coinche-game/1";

struct Card {
    int value = 0;  // wire codes: 7-14
    int suit = 0;   // 3-6
    bool operator==(const Card &o) const { return value == o.value && suit == o.suit; }
};

struct Play {
    int seat = 0;
    Card card;
};

struct Trick {
    int leader = 0;
    QList<Play> cards;  // four from the leader round the table (fewer in
                        // the trick a forfeit cut short)
    int winner = 0;     // -1 in a trick cut short
    int points = 0;
};

struct Bid {
    int seat = 0;
    int bidValue = 0;
    int suit = 0;
};

// What the analysis says of one card (from every hand known, and from
// what the seat could know then).
struct CoachEntry {
    int seat = 0;
    int trick = 0;
    int index = 0;
    Card played;
    Card best;
    double playedValue = 0;
    double bestValue = 0;
    double loss = 0;
    bool hasEstimate = false;
    double estimatePlayed = 0;
    Card estimateBest;
    double estimateBestValue = 0;
    double estimateLoss = 0;
    QString note;
};

struct Manche {
    // False for the manche a game ended in by the last forfeit: it may
    // lack its contract and score, and its last trick may be short.
    bool finished = true;
    int number = 0;
    int dealNumber = 0;
    int dealer = 0;
    int firstSeat = 0;
    std::array<QList<Card>, 4> hands;
    std::optional<Card> turned;  // belote
    int taker = -1;              // belote
    QList<Bid> bids;
    std::optional<Bid> contract;  // none after four passes (a redeal)
    int coinche = 0;              // 0 plain, 1 coinché, 2 surcoinché
    QList<Trick> tricks;
    int belote = -1;
    std::array<int, 2> score{};
    QList<CoachEntry> coach;

    int playCount() const
    {
        int count = 0;
        for (const Trick &trick : tricks)
            count += int(trick.cards.size());
        return count;
    }
};

struct Game {
    QString id;
    bool belote = false;
    QString finishedAt;
    bool completed = false;
    bool analysed = false;
    std::array<QString, 4> names;
    std::array<bool, 4> bots{};
    QString dealCommitment;
    QString dealSeed;
    std::array<QString, 4> contributions;
    std::array<int, 2> finalScores{};
    QList<Manche> manches;
};

struct Parsed {
    std::optional<Game> game;
    QString error;  // why the record was refused, when it was
};

Parsed parse(const QJsonObject &record);

} // namespace gamerecord
