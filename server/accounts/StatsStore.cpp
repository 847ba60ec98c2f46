/*
 * Loads, updates and presents the counters kept for each account and game mode. ModeStats is
 * indexed by Stat, and columns() gives the SQL column for each index, so reading and writing both
 * go by position. To count a game, the caller opens a transaction, takes the counters from
 * readForUpdate(), passes them through applied() and stores the result with write().
 */
#include "StatsStore.h"

#include <QStringList>

namespace {

// The order must be that of Stat. Two swapped names would still pass the assertion below, which
// checks only the count, and would exchange their counters.
const QStringList& columns()
{
    static const QStringList names = {
        "games_played", "games_won", "current_win_streak", "max_win_streak",
        "coinche_attempts", "coinche_success", "annonces_coinchees", "annonces_coinchees_gagnees",
        "surcoinche_attempts", "surcoinche_success", "annonces_surcoinchees",
        "annonces_surcoinchees_gagnees", "capot_realises", "capot_annonces_tentes",
        "capot_annonces_realises", "generale_attempts", "generale_success",
    };
    Q_ASSERT(names.size() == kStatCount);
    return names;
}

// The text is part of the table's primary key: changing it would cut existing rows off from their
// mode. Any mode but Coinche is stored as "belote".
QString modeName(GameMode mode)
{
    return mode == GameMode::Coinche ? QStringLiteral("coinche") : QStringLiteral("belote");
}

qint64 at(const ModeStats& s, Stat stat)
{
    return s[size_t(stat)];
}

} // namespace

std::optional<ModeStats> StatsStore::read(qint64 accountId, GameMode mode)
{
    // Takes no lock, so these counters are for display rather than for a later write().
    return select(accountId, mode, false);
}

std::optional<ModeStats> StatsStore::readForUpdate(qint64 accountId, GameMode mode)
{
    // The row is created first because FOR UPDATE can lock only a row that exists; otherwise two
    // first games could both start from zeros. An existing row keeps its counts, and a new one
    // gets the zeros of the column defaults.
    QSqlQuery insert = db_.query();
    if (!db_.run(insert,
                 QStringLiteral("INSERT INTO player_stats (account_id, mode) VALUES (:id, :mode)"
                                " ON CONFLICT DO NOTHING"),
                 {{":id", accountId}, {":mode", modeName(mode)}}))
        return std::nullopt;
    return select(accountId, mode, true);
}

// Tells failure from absence: nullopt means that the query failed, zeros that the account has no
// row for this mode.
std::optional<ModeStats> StatsStore::select(qint64 accountId, GameMode mode, bool lock)
{
    ModeStats stats{};
    // SQLite has no row locks: its write transaction already excludes others.
    const bool rowLock = lock && db_.dialect() == Database::Dialect::Postgresql;
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("SELECT ") + columns().join(QStringLiteral(", ")) +
                     QStringLiteral(" FROM player_stats WHERE account_id = :id AND mode = :mode") +
                     (rowLock ? QStringLiteral(" FOR UPDATE") : QString()),
                 {{":id", accountId}, {":mode", modeName(mode)}}))
        return std::nullopt;
    // Result column i belongs to index i because the SELECT lists columns() in order. Without a
    // row the zeros set above remain.
    if (q.next())
        for (int i = 0; i < kStatCount; ++i) stats[size_t(i)] = q.value(i).toLongLong();
    return stats;
}

// Stores whole values, not increments, so counters read before someone else's write would
// overwrite it. That is why an update starts from readForUpdate().
bool StatsStore::write(qint64 accountId, GameMode mode, const ModeStats& stats)
{
    SqlBindings bindings{{":id", accountId}, {":mode", modeName(mode)}};
    QStringList assignments;
    QStringList placeholders;
    for (int i = 0; i < kStatCount; ++i) {
        // Index 0 gives "games_played = :v0". The same names serve the UPDATE and the INSERT, so
        // one set of bindings fits both.
        const QString name = QStringLiteral(":v%1").arg(i);
        assignments << columns()[i] + QStringLiteral(" = ") + name;
        placeholders << name;
        bindings.emplace_back(name, stats[size_t(i)]);
    }
    QSqlQuery update = db_.query();
    if (!db_.run(update,
                 QStringLiteral("UPDATE player_stats SET ") + assignments.join(QStringLiteral(", ")) +
                     QStringLiteral(" WHERE account_id = :id AND mode = :mode"),
                 bindings))
        return false;
    // After readForUpdate() the row exists and the work ends here; the INSERT is for an account
    // that has no row in this mode yet.
    if (update.numRowsAffected() > 0) return true;
    QSqlQuery insert = db_.query();
    return db_.run(insert,
                   QStringLiteral("INSERT INTO player_stats (account_id, mode, ") +
                       columns().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (:id, :mode, ") +
                       placeholders.join(QStringLiteral(", ")) + QStringLiteral(")"),
                   bindings);
}

// Works on its own copy and touches no database. From a current and best streak of 4, a win gives
// 5 and 5; a loss after that gives 0 and 5.
ModeStats StatsStore::applied(ModeStats s, const PlayerGameOutcome& outcome)
{
    auto add = [&s](Stat stat, qint64 n) { s[size_t(stat)] += n; };
    const PlayerGameCounters& c = outcome.counters;
    add(Stat::GamesPlayed, 1);
    if (outcome.won) {
        add(Stat::GamesWon, 1);
        add(Stat::CurrentWinStreak, 1);
        // Must follow the increment of the current streak, or the best one would lag a game
        // behind.
        s[size_t(Stat::MaxWinStreak)] = qMax(at(s, Stat::MaxWinStreak), at(s, Stat::CurrentWinStreak));
    } else {
        s[size_t(Stat::CurrentWinStreak)] = 0;
    }
    // From here on the counters are added whether the game was won or lost.
    add(Stat::CoincheAttempts, c.coincheAttempts);
    add(Stat::CoincheSuccess, c.coincheSuccess);
    add(Stat::AnnoncesCoinchees, c.annoncesCoinchees);
    add(Stat::AnnoncesCoincheesGagnees, c.annoncesCoincheesGagnees);
    add(Stat::SurcoincheAttempts, c.surcoincheAttempts);
    add(Stat::SurcoincheSuccess, c.surcoincheSuccess);
    add(Stat::AnnoncesSurcoinchees, c.annoncesSurcoinchees);
    add(Stat::AnnoncesSurcoincheesGagnees, c.annoncesSurcoincheesGagnees);
    add(Stat::CapotRealises, c.capotRealises);
    add(Stat::CapotAnnoncesTentes, c.capotAnnoncesTentes);
    add(Stat::CapotAnnoncesRealises, c.capotAnnoncesRealises);
    add(Stat::GeneraleAttempts, c.generaleAttempts);
    add(Stat::GeneraleSuccess, c.generaleSuccess);
    return s;
}

// The unprefixed keys, the ratio included, describe Coinche alone; Belote sends just the few
// counters under "belote" keys.
QJsonObject StatsStore::statsData(const ModeStats& coinche, const ModeStats& belote, bool isFriend)
{
    // Kept apart for the ratio, a fraction and not a percentage: 3 wins in 4 games give 0.75, and
    // no games give 0.0 instead of a division by zero.
    const qint64 played = at(coinche, Stat::GamesPlayed);
    const qint64 won = at(coinche, Stat::GamesWon);
    return {
        {"type", "statsData"},
        {"gamesPlayed", played},
        {"gamesWon", won},
        {"winRatio", played > 0 ? double(won) / double(played) : 0.0},
        {"maxWinStreak", at(coinche, Stat::MaxWinStreak)},
        {"coincheAttempts", at(coinche, Stat::CoincheAttempts)},
        {"coincheSuccess", at(coinche, Stat::CoincheSuccess)},
        {"annoncesCoinchees", at(coinche, Stat::AnnoncesCoinchees)},
        {"annoncesCoincheesgagnees", at(coinche, Stat::AnnoncesCoincheesGagnees)},
        {"surcoincheAttempts", at(coinche, Stat::SurcoincheAttempts)},
        {"surcoincheSuccess", at(coinche, Stat::SurcoincheSuccess)},
        {"annoncesSurcoinchees", at(coinche, Stat::AnnoncesSurcoinchees)},
        {"annoncesSurcoincheesGagnees", at(coinche, Stat::AnnoncesSurcoincheesGagnees)},
        {"capotRealises", at(coinche, Stat::CapotRealises)},
        {"capotAnnoncesTentes", at(coinche, Stat::CapotAnnoncesTentes)},
        {"capotAnnoncesRealises", at(coinche, Stat::CapotAnnoncesRealises)},
        {"generaleAttempts", at(coinche, Stat::GeneraleAttempts)},
        {"generaleSuccess", at(coinche, Stat::GeneraleSuccess)},
        {"beloteGamesPlayed", at(belote, Stat::GamesPlayed)},
        {"beloteGamesWon", at(belote, Stat::GamesWon)},
        {"beloteMaxWinStreak", at(belote, Stat::MaxWinStreak)},
        {"beloteCapots", at(belote, Stat::CapotRealises)},
        {"isFriend", isFriend},
    };
}
