/*
 * Turns the server's JSON list of games into rows that QML reads through named roles. setGames()
 * checks and converts the entries into a local list, then swaps it in under one model reset, so
 * views never see a half-built list. Partner, opponents and the two scores are not stored but
 * worked out in data() from the player's seat. setAwaiting() lowers the ready flag when a request
 * leaves, and the next setGames() raises it again.
 */
#include "GameHistoryModel.h"

#include "JsonFields.h"

#include <QDateTime>
#include <QJsonObject>
#include <coinche/wire_messages.h>

namespace key = coinche::wire::key;

GameHistoryModel::GameHistoryModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int GameHistoryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(games_.size());
}

QVariant GameHistoryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= games_.size())
        return {};
    const Entry &e = games_.at(index.row());
    // Seats 0 and 2 form team 0, seats 1 and 3 team 1: seat 3 gives team 1, so our score is
    // scores[1] and theirs scores[0].
    const int team = e.seat & 1;
    switch (role) {
    case GameIdRole: return e.id;
    case FinishedAtRole: return e.finishedAt;
    case DateTextRole: return e.dateText;
    case ModeRole: return e.mode;
    case SeatRole: return e.seat;
    case PlayersRole: return e.players;
    // For seat 3 the partner is seat 1 and the opponents are seats 0 and 2. These lookups stay in
    // range because setGames() keeps only entries with four names and a seat from 0 to 3.
    case PartnerRole: return e.players.at((e.seat + 2) % 4);
    case OpponentsRole:
        return QStringLiteral("%1 & %2").arg(e.players.at((e.seat + 1) % 4), e.players.at((e.seat + 3) % 4));
    case OurScoreRole: return e.scores[team];
    case TheirScoreRole: return e.scores[1 - team];
    case WonRole: return e.won;
    case AnalysedRole: return e.analysed;
    default: return {};
    }
}

QHash<int, QByteArray> GameHistoryModel::roleNames() const
{
    return {{GameIdRole, "gameId"},       {FinishedAtRole, "finishedAt"}, {DateTextRole, "dateText"},
            {ModeRole, "mode"},           {SeatRole, "seat"},             {PlayersRole, "players"},
            {PartnerRole, "partner"},     {OpponentsRole, "opponents"},   {OurScoreRole, "ourScore"},
            {TheirScoreRole, "theirScore"}, {WonRole, "won"},             {AnalysedRole, "analysed"}};
}

void GameHistoryModel::setGames(const QJsonArray &games)
{
    QList<Entry> entries;
    for (const QJsonValue &value : games) {
        // Counts kept entries, so rejected ones do not use up the limit.
        if (entries.size() == MaxGames)
            break;
        const QJsonObject o = value.toObject();
        Entry e;
        e.id = jsonfield::readString(o, QLatin1String(key::id));
        // The default of -1 makes an entry without a readable seat fail the check below instead of
        // passing as seat 0.
        e.seat = jsonfield::readInt(o, QLatin1String(key::seat), -1);
        const QJsonArray players = jsonfield::readArray(o, QLatin1String(key::players));
        const QJsonArray scores = jsonfield::readArray(o, QLatin1String(key::scores));
        if (e.id.isEmpty() || e.id.size() > 64 || e.seat < 0 || e.seat > 3 || players.size() != 4
            || scores.size() != 2)
            continue;
        for (const QJsonValue &name : players)
            e.players.append(jsonfield::toString(name));
        e.scores[0] = jsonfield::toInt(scores.at(0));
        e.scores[1] = jsonfield::toInt(scores.at(1));
        e.finishedAt = jsonfield::readString(o, QLatin1String(key::finishedAt));
        const QDateTime at = QDateTime::fromString(e.finishedAt, Qt::ISODate);
        // An unreadable date leaves this text empty but keeps the row.
        e.dateText = at.isValid() ? at.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
        // Any mode other than belote, including a missing one, is shown as coinche.
        const bool belote = jsonfield::readString(o, QLatin1String(key::mode))
                            == QLatin1String(coinche::wire::gameMode::belote);
        e.mode = QLatin1String(belote ? coinche::wire::gameMode::belote : coinche::wire::gameMode::coinche);
        e.won = jsonfield::readBool(o, QLatin1String(key::won));
        e.analysed = jsonfield::readBool(o, QLatin1String(key::analysed));
        entries.append(e);
    }
    // Compared before the move below empties entries; the signal waits until after the reset, so
    // its handlers read the new count.
    const bool countMoves = entries.size() != games_.size();
    beginResetModel();
    games_ = std::move(entries);
    endResetModel();
    if (countMoves)
        emit countChanged();
    if (!ready_) {
        ready_ = true;
        emit readyChanged();
    }
}

void GameHistoryModel::setAwaiting()
{
    if (ready_) {
        ready_ = false;
        emit readyChanged();
    }
}
