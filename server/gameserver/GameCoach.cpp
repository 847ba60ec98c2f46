/*
 * Turns the record of a finished game into replay steps, then into the coach's entries for each
 * card played. coachJobFor reads the record into a CoachJob: mode, seed, contributions and one
 * flat list of bids and plays in game order. analyseGame rebuilds the decks from the seed and
 * contributions, has coachGame replay the steps, and walks the same manches again to sort the flat
 * advice back into one array per manche. Both give nothing rather than a partial result, and they
 * share no state beyond the job.
 */
#include "GameCoach.h"

#include "CardJson.h"

using namespace coinche;

namespace {

// Replayed without an end: the record's manches are all there is, so no
// target score may stop the replay before its last one.
constexpr int kNoTarget = 1 << 30;

std::optional<Card> cardOf(const QJsonObject& card)
{
    return cardFromWire(card.value(QLatin1String("value")).toInt(), card.value(QLatin1String("suit")).toInt());
}

QJsonObject entryJson(const CardAdvice& a)
{
    // The top-level "played" is a card, while "played" inside "estimate" is written as it stands
    // in the advice, without cardJson.
    QJsonObject entry{{"seat", a.seat},
                      {"trick", a.trick},
                      {"index", a.index},
                      {"played", cardJson(a.played)},
                      {"best", cardJson(a.best)},
                      {"playedValue", a.playedValue},
                      {"bestValue", a.bestValue},
                      {"loss", a.loss()},
                      {"estimate", QJsonObject{{"played", a.estimatePlayed},
                                               {"best", cardJson(a.estimateBest)},
                                               {"bestValue", a.estimateBestValue},
                                               {"loss", a.estimateLoss()}}}};
    // The key is absent when there is no note, so readers must treat it as optional.
    if (!a.note.empty()) entry.insert(QStringLiteral("note"), QString::fromStdString(a.note));
    return entry;
}

} // namespace

std::optional<CoachJob> coachJobFor(const QJsonObject& record, const CoachSettings& settings)
{
    CoachJob job;
    job.settings = settings;
    const QString mode = record.value(QLatin1String("mode")).toString();
    // Checked before the choice below, which would take any other word for coinche.
    if (mode != QLatin1String("coinche") && mode != QLatin1String("belote")) return std::nullopt;
    job.mode = mode == QLatin1String("belote") ? Mode::Belote : Mode::Coinche;
    const auto seed = fair::fromHex(record.value(QLatin1String("dealSeed")).toString().toStdString());
    const QJsonArray contributions = record.value(QLatin1String("shuffleContributions")).toArray();
    if (!seed || contributions.size() != kSeatCount) return std::nullopt;
    job.seed = *seed;
    // The array's order is the seat order.
    for (int s = 0; s < kSeatCount; ++s) job.contributions[size_t(s)] = contributions[s].toString().toStdString();
    job.manches = record.value(QLatin1String("manches")).toArray();
    for (const QJsonValue& value : std::as_const(job.manches)) {
        const QJsonObject manche = value.toObject();
        for (const QJsonValue& b : manche.value(QLatin1String("bids")).toArray()) {
            const QJsonObject bid = b.toObject();
            int code = bid.value(QLatin1String("bidValue")).toInt();
            // The belote pass travels as 0.
            if (job.mode == Mode::Belote && code == bidcode::None) code = bidcode::Passe;
            job.steps.push_back({LoggedStep::Bid, bid.value(QLatin1String("seat")).toInt(), code,
                                 bid.value(QLatin1String("suit")).toInt(), 0});
        }
        // A manche's bids all go in before its cards, since the replay takes the steps in order. A
        // manche without tricks adds only its bids.
        for (const QJsonValue& t : manche.value(QLatin1String("tricks")).toArray()) {
            for (const QJsonValue& c : t.toObject().value(QLatin1String("cards")).toArray()) {
                const auto card = cardOf(c.toObject());
                // One unreadable card refuses the whole job: skipping it would shift every later
                // step.
                if (!card) return std::nullopt;
                job.steps.push_back({LoggedStep::Play, c.toObject().value(QLatin1String("seat")).toInt(), 0, 0, *card});
            }
        }
    }
    return job;
}

std::optional<QJsonArray> analyseGame(const CoachJob& job, const std::atomic<bool>* stop)
{
    const auto key = fair::dealKey(job.seed, job.contributions);
    const Game::DeckSource source = [key](uint32_t dealNumber) { return fair::derivedDeck(key, dealNumber); };
    const auto advice = coachGame(job.mode, source, kNoTarget, job.steps, job.settings, stop);
    if (!advice) return std::nullopt;
    QJsonArray byManche;
    // Runs on across manches: if the first has 32 cards it takes advice 0 to 31, a redeal takes
    // none, and the next manche starts at 32.
    size_t next = 0;
    for (const QJsonValue& manche : job.manches) {
        QJsonArray entries;
        for (const QJsonValue& trick : manche.toObject().value(QLatin1String("tricks")).toArray()) {
            for (const QJsonValue& card : trick.toObject().value(QLatin1String("cards")).toArray()) {
                if (next >= advice->size()) return std::nullopt;
                const CardAdvice& a = (*advice)[next++];
                // The replay and the record must tell the same game.
                const QJsonObject c = card.toObject();
                // A missing seat reads as -1 here but as 0 in the steps, so it cannot pass for
                // seat 0.
                if (c.value(QLatin1String("seat")).toInt(-1) != a.seat ||
                    c.value(QLatin1String("value")).toInt() != wireRankOf(a.played) ||
                    c.value(QLatin1String("suit")).toInt() != wireSuitOf(a.played))
                    return std::nullopt;
                entries.append(entryJson(a));
            }
        }
        // Appended even when empty, so that entries and manches keep the same index.
        byManche.append(entries);
    }
    // Advice left over means the replay counted more cards than the record holds.
    if (next != advice->size()) return std::nullopt;
    return byManche;
}
