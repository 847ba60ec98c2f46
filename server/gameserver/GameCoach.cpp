#include "GameCoach.h"

using namespace coinche;

namespace {

QJsonObject entryJson(const CardAdvice& a)
{
    QJsonObject entry{{"seat", a.seat},
                      {"trick", a.trick},
                      {"index", a.index},
                      {"played", GameArchiveLog::cardJson(a.played)},
                      {"best", GameArchiveLog::cardJson(a.best)},
                      {"playedValue", a.playedValue},
                      {"bestValue", a.bestValue},
                      {"loss", a.loss()},
                      {"estimate", QJsonObject{{"played", a.estimatePlayed},
                                               {"best", GameArchiveLog::cardJson(a.estimateBest)},
                                               {"bestValue", a.estimateBestValue},
                                               {"loss", a.estimateLoss()}}}};
    if (!a.note.empty()) entry.insert(QStringLiteral("note"), QString::fromStdString(a.note));
    return entry;
}

} // namespace

std::optional<QJsonArray> analyseGame(const CoachJob& job, const std::atomic<bool>* stop)
{
    const auto key = fair::dealKey(job.fairness.seed, job.fairness.contributions);
    const Game::DeckSource source = [key](uint32_t dealNumber) { return fair::derivedDeck(key, dealNumber); };
    const auto advice = coachGame(job.mode, source, job.targetScore, job.steps, job.settings, stop);
    if (!advice) return std::nullopt;
    QJsonArray byManche;
    size_t next = 0;
    for (const QJsonValue& manche : job.manches) {
        QJsonArray entries;
        for (const QJsonValue& trick : manche.toObject().value(QLatin1String("tricks")).toArray()) {
            for (const QJsonValue& card : trick.toObject().value(QLatin1String("cards")).toArray()) {
                if (next >= advice->size()) return std::nullopt;
                const CardAdvice& a = (*advice)[next++];
                // The replay and the record must tell the same game.
                const QJsonObject c = card.toObject();
                if (c.value(QLatin1String("seat")).toInt(-1) != a.seat ||
                    c.value(QLatin1String("value")).toInt() != wireRankOf(a.played) ||
                    c.value(QLatin1String("suit")).toInt() != wireSuitOf(a.played))
                    return std::nullopt;
                entries.append(entryJson(a));
            }
        }
        byManche.append(entries);
    }
    if (next != advice->size()) return std::nullopt;
    return byManche;
}
