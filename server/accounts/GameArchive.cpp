/*
 * Turns a finished game into its JSON forms: the complete record, the stored form that toJson
 * writes and fromJson reads back, and the line shown in a player's list. The stored form keeps the
 * time in exact milliseconds, while the other two carry ISO text.
 */
#include "GameArchive.h"

#include <coinche/wire_messages.h>

#include <QDateTime>
#include <QJsonArray>

namespace {

QString isoTime(qint64 ms)
{
    // Qt::ISODate drops the milliseconds, so this text cannot restore finishedAtMs exactly.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODate);
}

QString modeName(GameMode mode) { return mode == GameMode::Belote ? QStringLiteral("belote") : QStringLiteral("coinche"); }

} // namespace

QJsonObject GameArchive::completeRecord() const
{
    // Works on a copy, and the fields set below replace any of the same name in the record.
    QJsonObject full = record;
    full["format"] = QStringLiteral("coinche-game/1");
    full["id"] = id;
    full["mode"] = modeName(mode);
    full["finishedAt"] = isoTime(finishedAtMs);
    full["analysed"] = analysed;
    return full;
}

QJsonObject GameArchive::withCoach(QJsonObject record, const QJsonArray& coachByManche)
{
    QJsonArray manches = record.value(QLatin1String("manches")).toArray();
    // Stops at the shorter list: with 8 manches and 6 coach entries, the last two stay as they
    // were.
    for (qsizetype i = 0; i < manches.size() && i < coachByManche.size(); ++i) {
        QJsonObject manche = manches[i].toObject();
        manche["coach"] = coachByManche[i];
        // toObject() returned a copy, so the changed manche must be put back.
        manches[i] = manche;
    }
    record["manches"] = manches;
    record["analysed"] = true;
    return record;
}

QJsonObject GameArchive::toJson() const
{
    QJsonArray accounts;
    // JSON numbers are doubles, exact only up to 2^53, so 64-bit values travel as decimal strings.
    for (const qint64 account : accountIds) accounts.append(QString::number(account));
    return {{"id", id},
            {"mode", modeName(mode)},
            {"finishedAt", QString::number(finishedAtMs)},
            {"accounts", accounts},
            {"names", QJsonArray::fromStringList(names)},
            {"scores", QJsonArray{scores[0], scores[1]}},
            {"winningTeam", winningTeam},
            {"analysed", analysed},
            {"record", record}};
}

std::optional<GameArchive> GameArchive::fromJson(const QJsonObject& o)
{
    GameArchive a;
    a.id = o.value(QLatin1String("id")).toString();
    const QString mode = o.value(QLatin1String("mode")).toString();
    if (a.id.isEmpty() || a.id.size() > 64 || (mode != QLatin1String("coinche") && mode != QLatin1String("belote")))
        return std::nullopt;
    a.mode = mode == QLatin1String("belote") ? GameMode::Belote : GameMode::Coinche;
    bool ok = false;
    a.finishedAtMs = o.value(QLatin1String("finishedAt")).toString().toLongLong(&ok);
    if (!ok) return std::nullopt;
    const QJsonArray accounts = o.value(QLatin1String("accounts")).toArray();
    const QJsonArray names = o.value(QLatin1String("names")).toArray();
    const QJsonArray scores = o.value(QLatin1String("scores")).toArray();
    // Sizes are checked before the indexing below.
    if (accounts.size() != 4 || names.size() != 4 || scores.size() != 2) return std::nullopt;
    for (int s = 0; s < 4; ++s) {
        a.accountIds[size_t(s)] = accounts[s].toString().toLongLong(&ok);
        // An id written as a JSON number reads as empty text and is refused; an empty seat must be
        // "0".
        if (!ok) return std::nullopt;
        a.names.append(names[s].toString());
    }
    a.scores = {scores[0].toInt(), scores[1].toInt()};
    // A missing winner becomes -1, since 0 is a real team.
    a.winningTeam = o.value(QLatin1String("winningTeam")).toInt(-1);
    a.analysed = o.value(QLatin1String("analysed")).toBool();
    a.record = o.value(QLatin1String("record")).toObject();
    return a;
}

QJsonObject GameArchiveSummary::toJson() const
{
    namespace key = coinche::wire::key;
    // Seat parity gives the team: seat 3 is in team 1, so it won when winningTeam is 1. At -1
    // nobody won.
    return {{key::id, id},
            {key::finishedAt, isoTime(finishedAtMs)},
            {key::mode, modeName(mode)},
            {key::seat, seat},
            {key::players, QJsonArray::fromStringList(names)},
            {key::scores, QJsonArray{scores[0], scores[1]}},
            {key::won, winningTeam >= 0 && (seat & 1) == winningTeam},
            {key::analysed, analysed}};
}
