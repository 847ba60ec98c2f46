/*
 * Reads and writes rows of the accounts table over a Database connection it borrows. Lookups share
 * one(), which turns a row into an AccountRecord, and the setters share update(), which changes
 * one row by id. Names are matched through pseudo_key, derived from the name by rules::pseudoKey,
 * so whatever writes a name writes its key in the same statement. Nothing here opens a
 * transaction: steps that must stand or fall together need one from the caller. Failures come back
 * as nullopt, false or 0, without the cause.
 */
#include "AccountStore.h"

#include "AccountsLog.h"

#include "AccountRules.h"

// `where` is pasted into the SQL as it stands, so callers pass fixed text and send values through
// `bindings`. A query that fails and a query that finds no row both give nullopt.
std::optional<AccountRecord> AccountStore::one(const QString& where, const SqlBindings& bindings)
{
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("SELECT id, pseudo, email, password_hash, temp_password_hash,"
                                " temp_password_expires, last_reset_mail_at, avatar, banner, anonymous"
                                " FROM accounts WHERE ") + where,
                 bindings) ||
        !q.next())
        return std::nullopt;
    AccountRecord r;
    // The positions follow the SELECT list above: a column added in the middle shifts those after
    // it. A NULL temporary password reads as an empty hash and an expiry of 0.
    r.id = q.value(0).toLongLong();
    r.pseudo = q.value(1).toString();
    r.email = q.value(2).toString();
    r.passwordHash = q.value(3).toString();
    r.tempPasswordHash = q.value(4).toString();
    r.tempPasswordExpires = q.value(5).toLongLong();
    r.lastResetMailAt = q.value(6).toLongLong();
    r.avatar = q.value(7).toString();
    r.banner = q.value(8).toString();
    r.anonymous = q.value(9).toInt() != 0;
    return r;
}

std::optional<AccountRecord> AccountStore::byId(qint64 id)
{
    return one(QStringLiteral("id = :id"), {{":id", id}});
}

std::optional<AccountRecord> AccountStore::byEmail(const QString& normalizedEmail)
{
    return one(QStringLiteral("email = :email"), {{":email", normalizedEmail}});
}

std::optional<AccountRecord> AccountStore::byPseudo(const QString& pseudo)
{
    // Searches by key, not by spelling: two spellings that give the same key find the same
    // account.
    return one(QStringLiteral("pseudo_key = :key"), {{":key", rules::pseudoKey(pseudo)}});
}

bool AccountStore::pseudoTaken(const QString& pseudo, qint64 exceptId)
{
    const auto found = byPseudo(pseudo);
    // An account does not collide with itself: if account 7 holds the name, exceptId 7 gives false
    // and exceptId 8 gives true. The default 0 excludes nobody, since 0 stands for "no account" in
    // create().
    return found && found->id != exceptId;
}

bool AccountStore::emailTaken(const QString& normalizedEmail, qint64 exceptId)
{
    const auto found = byEmail(normalizedEmail);
    return found && found->id != exceptId;
}

qint64 AccountStore::create(const QString& pseudo, const QString& normalizedEmail,
                            const QString& passwordHash, const QString& avatar, qint64 now)
{
    QSqlQuery q = db_.query();
    // RETURNING hands back the new id as a result row, hence the next() after an INSERT.
    if (!db_.run(q,
                 QStringLiteral("INSERT INTO accounts (pseudo, pseudo_key, email, password_hash, avatar,"
                                " banner, anonymous, created_at)"
                                " VALUES (:pseudo, :key, :email, :hash, :avatar, '', 0, :now) RETURNING id"),
                 {{":pseudo", pseudo},
                  {":key", rules::pseudoKey(pseudo)},
                  {":email", normalizedEmail},
                  {":hash", passwordHash},
                  {":avatar", avatar},
                  {":now", now}}) ||
        !q.next())
        return 0;
    return q.value(0).toLongLong();
}

// `bindings` is taken by value so that the id can be appended to it; `assignments` must therefore
// not use :id for a value of its own. True means one row matched, so an unknown id gives false
// even though the SQL ran.
bool AccountStore::update(qint64 id, const QString& assignments, SqlBindings bindings)
{
    bindings.emplace_back(QStringLiteral(":id"), id);
    QSqlQuery q = db_.query();
    return db_.run(q, QStringLiteral("UPDATE accounts SET ") + assignments + QStringLiteral(" WHERE id = :id"),
                   bindings) &&
           q.numRowsAffected() == 1;
}

bool AccountStore::setPseudo(qint64 id, const QString& pseudo)
{
    return update(id, QStringLiteral("pseudo = :pseudo, pseudo_key = :key"),
                  {{":pseudo", pseudo}, {":key", rules::pseudoKey(pseudo)}});
}

bool AccountStore::setEmail(qint64 id, const QString& normalizedEmail)
{
    return update(id, QStringLiteral("email = :email"), {{":email", normalizedEmail}});
}

bool AccountStore::setPasswordHash(qint64 id, const QString& hash)
{
    // One statement for both, so the new password and an outstanding temporary one are never valid
    // side by side.
    return update(id,
                  QStringLiteral("password_hash = :hash, temp_password_hash = NULL,"
                                 " temp_password_expires = NULL"),
                  {{":hash", hash}});
}

bool AccountStore::setTemporaryPassword(qint64 id, const QString& hash, qint64 expiresAt, qint64 mailedAt)
{
    return update(id,
                  QStringLiteral("temp_password_hash = :hash, temp_password_expires = :expires,"
                                 " last_reset_mail_at = :mailed"),
                  {{":hash", hash}, {":expires", expiresAt}, {":mailed", mailedAt}});
}

bool AccountStore::clearTemporaryPassword(qint64 id)
{
    // last_reset_mail_at stays, so the time of the last mail is still known once the temporary
    // password is gone.
    return update(id, QStringLiteral("temp_password_hash = NULL, temp_password_expires = NULL"), {});
}

bool AccountStore::setAnonymous(qint64 id, bool anonymous)
{
    return update(id, QStringLiteral("anonymous = :a"), {{":a", anonymous ? 1 : 0}});
}

bool AccountStore::setAvatar(qint64 id, const QString& avatar)
{
    return update(id, QStringLiteral("avatar = :avatar"), {{":avatar", avatar}});
}

bool AccountStore::setBanner(qint64 id, const QString& banner)
{
    return update(id, QStringLiteral("banner = :banner"), {{":banner", banner}});
}

bool AccountStore::remove(qint64 id)
{
    const SqlBindings once{{":id", id}};
    // An account can stand on either side of a friendship or a request, so those statements bind
    // the same id under two names.
    const SqlBindings twice{{":a", id}, {":b", id}};
    // The accounts row goes last, so that no step leaves rows pointing at an account already
    // deleted.
    const std::vector<std::pair<QString, const SqlBindings*>> statements = {
        {QStringLiteral("DELETE FROM friendships WHERE account_id = :a OR friend_id = :b"), &twice},
        {QStringLiteral("DELETE FROM friend_requests WHERE requester_id = :a OR target_id = :b"), &twice},
        {QStringLiteral("DELETE FROM verification_codes WHERE account_id = :id"), &once},
        {QStringLiteral("DELETE FROM player_stats WHERE account_id = :id"), &once},
        {QStringLiteral("UPDATE contact_messages SET account_id = NULL WHERE account_id = :id"), &once},
        {QStringLiteral("DELETE FROM accounts WHERE id = :id"), &once},
    };
    for (const auto& [sql, bindings] : statements) {
        QSqlQuery q = db_.query();
        // Stops at the first failure with the earlier statements already run; the caller has to
        // roll them back. An id without rows is no failure.
        if (!db_.run(q, sql, *bindings)) return false;
    }
    return true;
}

int AccountStore::rekeyPseudonyms()
{
    QSqlQuery all = db_.query();
    if (!db_.run(all, QStringLiteral("SELECT id, pseudo, pseudo_key FROM accounts"))) return 0;
    // The stale keys are gathered first and written afterwards, so the table is not changed while
    // it is being read.
    QList<std::pair<qint64, QString>> stale;
    while (all.next()) {
        const QString key = rules::pseudoKey(all.value(1).toString());
        if (key != all.value(2).toString()) stale.append({all.value(0).toLongLong(), key});
    }
    int updated = 0;
    for (const auto& [id, key] : std::as_const(stale)) {
        QSqlQuery q = db_.query();
        // Each row is updated on its own, so a refused key does not hold back the others: three
        // stale rows with one refused return 2.
        if (db_.run(q, QStringLiteral("UPDATE accounts SET pseudo_key = :key WHERE id = :id"), {{":key", key}, {":id", id}}))
            ++updated;
        else
            qCWarning(accountsLog) << "account" << id << "keeps its old name key: its name looks like another's";
    }
    return updated;
}
