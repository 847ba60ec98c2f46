/*
 * Keeps finished games as JSON files, one per game and named by its key, with a list in memory for
 * those that cannot be written. keep() makes the key and stores the game, all() merges both places
 * in key order, and forget() drops a game from both. toJson and fromJson define the file format
 * and share one table of counter names. A game that went to memory stays there until it is
 * forgotten; it is not moved to a file later.
 */
#include "PendingGames.h"

#include "AccountsLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <array>

namespace {

// Paired by position with the pointers from counters(): entry 8 is "capotRealises" in both. A
// change of order on one side alone would store values under the wrong names. A new counter needs
// its place in both lists and a larger array size, and fromJson will then refuse files written
// without it.
const char* const kCounterNames[] = {
    "coincheAttempts",     "coincheSuccess",        "annoncesCoinchees",        "annoncesCoincheesGagnees",
    "surcoincheAttempts",  "surcoincheSuccess",     "annoncesSurcoinchees",     "annoncesSurcoincheesGagnees",
    "capotRealises",       "capotAnnoncesTentes",   "capotAnnoncesRealises",    "generaleAttempts",
    "generaleSuccess",
};

std::array<int*, 13> counters(PlayerGameCounters& c)
{
    // Pointers into the caller's struct, so that one list serves for reading in toJson and for
    // filling in fromJson. They are valid only as long as that struct.
    return {&c.coincheAttempts,     &c.coincheSuccess,        &c.annoncesCoinchees,     &c.annoncesCoincheesGagnees,
            &c.surcoincheAttempts,  &c.surcoincheSuccess,     &c.annoncesSurcoinchees,  &c.annoncesSurcoincheesGagnees,
            &c.capotRealises,       &c.capotAnnoncesTentes,   &c.capotAnnoncesRealises, &c.generaleAttempts,
            &c.generaleSuccess};
}

// Keys are made here (a time, then a random id): only such names are read back.
bool isKey(const QString& key)
{
    // The anchors make the whole text match: 13 digits, a dash, 32 lowercase hex digits. No slash
    // or dot can pass, so a path built from a checked key stays in the folder.
    static const QRegularExpression pattern(QStringLiteral("\\A[0-9]{13}-[0-9a-f]{32}\\z"));
    return pattern.match(key).hasMatch();
}

} // namespace

PendingGames::PendingGames(QString folder) : folder_(std::move(folder)) {}

QString PendingGames::fileOf(const QString& key) const { return folder_ + QLatin1Char('/') + key + ".json"; }

bool PendingGames::write(const PendingGame& game)
{
    // An empty folder name stops here, before any directory is made, and the game then goes to
    // memory. The permissions are set again at each write, and failing to set them counts as a
    // failed write.
    const bool folderReady =
        !folder_.isEmpty() && QDir().mkpath(folder_) &&
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!folderReady) return false;
    // The content goes to a temporary file that takes the final name at commit(). When
    // addArchiveCoach rewrites a game, its earlier file stays whole until then.
    QSaveFile file(fileOf(game.key));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(QJsonDocument(toJson(game)).toJson(QJsonDocument::Compact));
    return file.commit();
}

QString PendingGames::keep(const GameRecord& gameRecord, bool* durable, const std::optional<GameArchive>& archive)
{
    // The time is padded to 13 digits so that sorting keys as text sorts them by time, which all()
    // relies on. The random id separates games of the same millisecond.
    const PendingGame game{QStringLiteral("%1-%2")
                               .arg(QDateTime::currentMSecsSinceEpoch(), 13, 10, QLatin1Char('0'))
                               .arg(QUuid::createUuid().toString(QUuid::Id128)),
                           gameRecord, archive};
    if (durable) *durable = true;
    if (write(game)) return game.key;
    qCWarning(accountsLog) << "a finished game's statistics are kept in memory only: cannot write" << folder_;
    // The caller gets a usable key in this case too; only the durable flag tells the difference.
    inMemory_.append(game);
    if (durable) *durable = false;
    return game.key;
}

QList<PendingGame> PendingGames::all() const
{
    QList<PendingGame> found;
    const QDir dir(folder_);
    if (!folder_.isEmpty() && dir.exists()) {
        QStringList names = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString& name : std::as_const(names)) {
            const QString key = name.chopped(5);
            // A .json file with another kind of name is passed over without a log line.
            if (!isKey(key)) continue;
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) continue;
            auto game = fromJson(QJsonDocument::fromJson(file.readAll()).object());
            // The key inside must match the file name, because forget() finds the file by the key:
            // with a different one, the game would be returned again after being forgotten.
            if (!game || game->key != key) {
                qCWarning(accountsLog) << "unreadable pending game" << name << "left in place";
                continue;
            }
            found.append(*game);
        }
    }
    found.append(inMemory_);
    // Files come first and memory after, so the joined list has to be sorted again to put the
    // oldest game first.
    std::stable_sort(found.begin(), found.end(),
                     [](const PendingGame& a, const PendingGame& b) { return a.key < b.key; });
    return found;
}

void PendingGames::forget(const QString& key)
{
    inMemory_.removeIf([&](const PendingGame& g) { return g.key == key; });
    // A text that is not a key never becomes a path to delete. For a game held only in memory
    // there is no file, and the failed removal is ignored.
    if (isKey(key)) QFile::remove(fileOf(key));
}

bool PendingGames::addArchiveCoach(const QString& archiveId, const QJsonArray& coachByManche)
{
    // Memory is searched first, and by reference, so the change stays in the list. The loop below
    // works on copies from all(), which would be lost without a write.
    for (PendingGame& game : inMemory_) {
        if (!game.archive || game.archive->id != archiveId) continue;
        game.archive->record = GameArchive::withCoach(game.archive->record, coachByManche);
        game.archive->analysed = true;
        return true;
    }
    for (PendingGame game : all()) {
        if (!game.archive || game.archive->id != archiveId) continue;
        game.archive->record = GameArchive::withCoach(game.archive->record, coachByManche);
        game.archive->analysed = true;
        // Same key, so the game's own file is replaced. False here means that the rewrite failed,
        // not that the archive was not found.
        return write(game);
    }
    return false;
}

bool PendingGames::isEmpty() const
{
    if (!inMemory_.isEmpty()) return false;
    if (folder_.isEmpty()) return true;
    // Counts files by extension without opening them, so a file that all() skips still makes this
    // false.
    return QDir(folder_).entryList({QStringLiteral("*.json")}, QDir::Files).isEmpty();
}

QJsonObject PendingGames::toJson(const PendingGame& game)
{
    const GameRecord& record = game.record;
    QJsonArray players;
    // Copied because counters() needs a struct it may change.
    for (PlayerGameOutcome outcome : record.players) {
        // The id is written as text and must stay so: fromJson reads it with toString(), which
        // gives an empty string for a JSON number, and the game would be refused.
        QJsonObject player{{"accountId", QString::number(outcome.accountId)}, {"won", outcome.won}};
        const auto values = counters(outcome.counters);
        for (size_t i = 0; i < values.size(); ++i) player.insert(QLatin1String(kCounterNames[i]), *values[i]);
        players.append(player);
    }
    QJsonObject object{{"key", game.key},
                       {"mode", record.mode == GameMode::Belote ? "belote" : "coinche"},
                       {"players", players}};
    if (game.archive) object.insert(QStringLiteral("archive"), game.archive->toJson());
    return object;
}

// One bad part refuses the whole game: an unknown mode, more than four players, an account id that
// is not a number, or a counter missing. A missing player list is accepted as empty, and the key
// is left for all() to compare.
std::optional<PendingGame> PendingGames::fromJson(const QJsonObject& object)
{
    PendingGame game;
    game.key = object.value(QLatin1String("key")).toString();
    GameRecord& record = game.record;
    const QString mode = object.value(QLatin1String("mode")).toString();
    if (mode != QLatin1String("coinche") && mode != QLatin1String("belote")) return std::nullopt;
    record.mode = mode == QLatin1String("belote") ? GameMode::Belote : GameMode::Coinche;
    const QJsonArray players = object.value(QLatin1String("players")).toArray();
    if (players.size() > 4) return std::nullopt;
    for (const QJsonValue& value : players) {
        const QJsonObject player = value.toObject();
        PlayerGameOutcome outcome;
        bool ok = false;
        outcome.accountId = player.value(QLatin1String("accountId")).toString().toLongLong(&ok);
        if (!ok) return std::nullopt;
        outcome.won = player.value(QLatin1String("won")).toBool();
        const auto values = counters(outcome.counters);
        for (size_t i = 0; i < values.size(); ++i) {
            const QJsonValue v = player.value(QLatin1String(kCounterNames[i]));
            if (!v.isDouble()) return std::nullopt;
            *values[i] = v.toInt();
        }
        record.players.append(outcome);
    }
    if (object.contains(QLatin1String("archive"))) {
        game.archive = GameArchive::fromJson(object.value(QLatin1String("archive")).toObject());
        // A game without an archive is valid, but one whose archive cannot be read is refused
        // whole, so it is not returned as if it had none.
        if (!game.archive) return std::nullopt;
    }
    return game;
}
