/*
 * Keeps finished games in game_archives, a few list columns beside the full record as compact
 * JSON, and links them to account holders in game_archive_players. Listing and opening a game go
 * through the link rows, so an account without one does not get the game. Analysis works on
 * game_archives directly: it reads through unanalysed or recordOf and writes back with
 * replaceRecord. In the reads nullopt means a failed statement and an empty value means no match.
 * finished_at is stored in both tables.
 */
#include "GameArchiveStore.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// This spelling is stored in the mode column. listFor compares it with "belote" and takes anything
// else for Coinche, so both places must change together.
QString modeName(GameMode mode) { return mode == GameMode::Belote ? QStringLiteral("belote") : QStringLiteral("coinche"); }

QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

} // namespace

// False can come after the archive row, or some of the seats, have been written. Nothing is undone
// here, so the caller has to roll back.
bool GameArchiveStore::insert(const GameArchive& a)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("INSERT INTO game_archives (id, finished_at, mode, players, score0, score1,"
                                " winning_team, analysed, record) VALUES (:id, :t, :mode, :players, :s0, :s1,"
                                " :win, :an, :record)"),
                 {{":id", a.id},
                  {":t", a.finishedAtMs},
                  {":mode", modeName(a.mode)},
                  {":players", QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(a.names))
                                                     .toJson(QJsonDocument::Compact))},
                  {":s0", a.scores[0]},
                  {":s1", a.scores[1]},
                  {":win", a.winningTeam},
                  {":an", a.analysed ? 1 : 0},
                  {":record", compact(a.completeRecord())}}))
        return false;
    // The index is the seat number stored in the link row: account ids 12, 0, 0, 7 give two rows,
    // seats 0 and 3.
    for (int seat = 0; seat < 4; ++seat) {
        const qint64 account = a.accountIds[size_t(seat)];
        // A seat without an account gets no link row. A game where no seat gets one is removed by
        // the next prune, whatever its age.
        if (account <= 0) continue;
        // An account deleted during the game has nothing to read it with.
        QSqlQuery exists = db_.query();
        if (!db_.run(exists, QStringLiteral("SELECT 1 FROM accounts WHERE id = :id"), {{":id", account}})) return false;
        if (!exists.next()) continue;
        QSqlQuery p = db_.query();
        if (!db_.run(p,
                     QStringLiteral("INSERT INTO game_archive_players (archive_id, account_id, seat, finished_at)"
                                    " VALUES (:id, :account, :seat, :t) ON CONFLICT DO NOTHING"),
                     {{":id", a.id}, {":account", account}, {":seat", seat}, {":t", a.finishedAtMs}}))
            return false;
    }
    return true;
}

std::optional<QList<GameArchiveSummary>> GameArchiveStore::listFor(qint64 accountId, qint64 notBefore, int limit)
{
    QSqlQuery q = db_.query();
    // The account, the date limit and the sort use the link table's own finished_at. The id
    // settles the order of games that ended in the same millisecond, so the cut made by LIMIT is
    // repeatable.
    if (!db_.run(q,
                 QStringLiteral("SELECT a.id, a.finished_at, a.mode, p.seat, a.players, a.score0, a.score1,"
                                " a.winning_team, a.analysed FROM game_archive_players p"
                                " JOIN game_archives a ON a.id = p.archive_id"
                                " WHERE p.account_id = :account AND p.finished_at >= :t"
                                " ORDER BY p.finished_at DESC, a.id DESC LIMIT :limit"),
                 {{":account", accountId}, {":t", notBefore}, {":limit", limit}}))
        return std::nullopt;
    QList<GameArchiveSummary> games;
    while (q.next()) {
        GameArchiveSummary g;
        // The numbers follow the SELECT list: the seat, from the link table, is column 3, between
        // the mode and the names. A column added in the middle shifts all those after it.
        g.id = q.value(0).toString();
        g.finishedAtMs = q.value(1).toLongLong();
        g.mode = q.value(2).toString() == QLatin1String("belote") ? GameMode::Belote : GameMode::Coinche;
        g.seat = q.value(3).toInt();
        // The names are one JSON array. Text that does not parse reads as an empty array, so the
        // game is still listed, without names.
        for (const QJsonValue& name : QJsonDocument::fromJson(q.value(4).toString().toUtf8()).array())
            g.names.append(name.toString());
        g.scores = {q.value(5).toInt(), q.value(6).toInt()};
        g.winningTeam = q.value(7).toInt();
        g.analysed = q.value(8).toInt() != 0;
        games.append(g);
    }
    return games;
}

std::optional<GameArchiveStore::Review> GameArchiveStore::reviewFor(const QString& id, qint64 accountId,
                                                                    qint64 notBefore)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("SELECT a.record, p.seat FROM game_archive_players p"
                                " JOIN game_archives a ON a.id = p.archive_id"
                                " WHERE p.archive_id = :id AND p.account_id = :account AND a.finished_at >= :t"),
                 {{":id", id}, {":account", accountId}, {":t", notBefore}}))
        return std::nullopt;
    Review review;
    // Another account's game, an expired one and an unknown id look the same here: an empty
    // record, and the seat still at -1.
    if (!q.next()) return review;
    review.record = QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
    review.seat = q.value(1).toInt();
    return review;
}

// An archive keeps coming back from here until replaceRecord marks it analysed or it falls before
// the date limit, so asking twice may give the same games.
std::optional<QList<std::pair<QString, QJsonObject>>> GameArchiveStore::unanalysed(qint64 notBefore, int limit)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("SELECT id, record FROM game_archives WHERE analysed = 0 AND finished_at >= :t"
                                " ORDER BY finished_at DESC LIMIT :limit"),
                 {{":t", notBefore}, {":limit", limit}}))
        return std::nullopt;
    QList<std::pair<QString, QJsonObject>> found;
    while (q.next())
        found.append({q.value(0).toString(), QJsonDocument::fromJson(q.value(1).toString().toUtf8()).object()});
    return found;
}

// Checks neither account nor date, unlike reviewFor, which is the one to use on behalf of a
// player.
std::optional<QJsonObject> GameArchiveStore::recordOf(const QString& id)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q, QStringLiteral("SELECT record FROM game_archives WHERE id = :id"), {{":id", id}}))
        return std::nullopt;
    if (!q.next()) return QJsonObject{};
    return QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
}

// Overwrites the whole record, merging nothing. With analysed false the archive is again one that
// unanalysed can return.
bool GameArchiveStore::replaceRecord(const QString& id, const QJsonObject& record, bool analysed)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q, QStringLiteral("UPDATE game_archives SET record = :record, analysed = :an WHERE id = :id"),
                 {{":record", compact(record)}, {":an", analysed ? 1 : 0}, {":id", id}}))
        return false;
    // An unknown id is no SQL error: the UPDATE succeeds on 0 rows, and only this count shows it.
    return q.numRowsAffected() > 0;
}

std::optional<int> GameArchiveStore::prune(qint64 before)
{
    // Both deletes are committed together or not at all, so a failure in the second does not leave
    // games without their link rows.
    Transaction tx(db_);
    if (!tx.isOpen()) return std::nullopt;
    QSqlQuery players = db_.query();
    if (!db_.run(players, QStringLiteral("DELETE FROM game_archive_players WHERE finished_at < :t"), {{":t", before}}))
        return std::nullopt;
    QSqlQuery games = db_.query();
    // Runs after the link rows are deleted. With a limit of 1000, a game finished at 900 goes by
    // date; one finished at 1500 stays while a single link row remains and goes when there is
    // none.
    if (!db_.run(games,
                 QStringLiteral("DELETE FROM game_archives WHERE finished_at < :t OR NOT EXISTS"
                                " (SELECT 1 FROM game_archive_players p WHERE p.archive_id = game_archives.id)"),
                 {{":t", before}}))
        return std::nullopt;
    // Counts archives only, both the expired and the unlinked ones, not the link rows.
    const int removed = games.numRowsAffected();
    if (!tx.commit()) return std::nullopt;
    return removed;
}
