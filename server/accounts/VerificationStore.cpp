/*
 * Keeps pending codes as rows of one SQL table, verification_codes, where a purpose text tells
 * registrations from e-mail changes. A row is written by replace, read back as a PendingCode by
 * one of the two lookups, and that copy is what checkTypedCode judges before it updates or deletes
 * the row by id. The store holds no state besides the database reference, so a PendingCode read
 * earlier does not follow later changes to its row.
 */
#include "VerificationStore.h"

#include "SecretTokens.h"

namespace {

// These texts are stored in the purpose column and are repeated as literals in the queries and in
// one(), so they must change together, along with rows already saved.
QString purposeName(PendingCode::Purpose purpose)
{
    return purpose == PendingCode::Purpose::Registration ? QStringLiteral("register")
                                                         : QStringLiteral("email_change");
}

} // namespace

// The where text is pasted into the statement, so callers pass fixed conditions and send values
// through bindings. A failed query and an absent row both come back as nullopt.
std::optional<PendingCode> VerificationStore::one(const QString& where, const SqlBindings& bindings)
{
    QSqlQuery q = db_.query();
    // Highest id first, so if several rows match, the latest inserted is the one read.
    if (!db_.run(q,
                 QStringLiteral("SELECT id, purpose, email, account_id, code_hash, tries_left, expires_at,"
                                " created_at, pseudo, password_hash, avatar FROM verification_codes WHERE ") +
                     where + QStringLiteral(" ORDER BY id DESC"),
                 bindings) ||
        !q.next())
        return std::nullopt;
    PendingCode c;
    // The indexes follow the column order of the SELECT above; a column inserted in the middle
    // shifts all those after it.
    c.id = q.value(0).toLongLong();
    c.purpose = q.value(1).toString() == QLatin1String("register") ? PendingCode::Purpose::Registration
                                                                   : PendingCode::Purpose::EmailChange;
    c.email = q.value(2).toString();
    // A NULL account_id, as replace writes for a registration, reads back as 0.
    c.accountId = q.value(3).toLongLong();
    c.codeDigest = q.value(4).toString();
    c.triesLeft = q.value(5).toInt();
    c.expiresAt = q.value(6).toLongLong();
    c.createdAt = q.value(7).toLongLong();
    c.pseudo = q.value(8).toString();
    c.passwordHash = q.value(9).toString();
    c.avatar = q.value(10).toString();
    return c;
}

std::optional<PendingCode> VerificationStore::registrationFor(const QString& normalizedEmail)
{
    return one(QStringLiteral("purpose = 'register' AND email = :email"), {{":email", normalizedEmail}});
}

std::optional<PendingCode> VerificationStore::emailChangeFor(qint64 accountId)
{
    return one(QStringLiteral("purpose = 'email_change' AND account_id = :id"), {{":id", accountId}});
}

bool VerificationStore::replace(const PendingCode& c)
{
    // Delete and insert share one transaction, and commit is reached only when both statements
    // succeeded.
    Transaction tx(db_);
    QSqlQuery clear = db_.query();
    const bool cleared =
        c.purpose == PendingCode::Purpose::Registration
            ? db_.run(clear, QStringLiteral("DELETE FROM verification_codes WHERE purpose = 'register'"
                                            " AND email = :email"),
                      {{":email", c.email}})
            : db_.run(clear, QStringLiteral("DELETE FROM verification_codes WHERE purpose = 'email_change'"
                                            " AND account_id = :id"),
                      {{":id", c.accountId}});
    if (!cleared) return false;
    QSqlQuery insert = db_.query();
    // An accountId of 0 or less is stored as a typed NULL rather than as a number.
    if (!db_.run(insert,
                 QStringLiteral("INSERT INTO verification_codes (purpose, email, account_id, code_hash,"
                                " tries_left, expires_at, pseudo, password_hash, avatar, created_at)"
                                " VALUES (:purpose, :email, :account, :digest, :tries, :expires, :pseudo,"
                                " :hash, :avatar, :created)"),
                 {{":purpose", purposeName(c.purpose)},
                  {":email", c.email},
                  {":account", c.accountId > 0 ? QVariant(c.accountId) : QVariant(QMetaType(QMetaType::LongLong))},
                  {":digest", c.codeDigest},
                  {":tries", c.triesLeft},
                  {":expires", c.expiresAt},
                  {":pseudo", c.pseudo},
                  {":hash", c.passwordHash},
                  {":avatar", c.avatar},
                  {":created", c.createdAt}}))
        return false;
    return tx.commit();
}

bool VerificationStore::spendTry(qint64 id)
{
    QSqlQuery q = db_.query();
    // The subtraction is done by the database on the stored count, not on a PendingCode the caller
    // holds.
    return db_.run(q, QStringLiteral("UPDATE verification_codes SET tries_left = tries_left - 1 WHERE id = :id"),
                   {{":id", id}});
}

bool VerificationStore::remove(qint64 id)
{
    QSqlQuery q = db_.query();
    return db_.run(q, QStringLiteral("DELETE FROM verification_codes WHERE id = :id"), {{":id", id}});
}

bool VerificationStore::removeExpired(qint64 now)
{
    QSqlQuery q = db_.query();
    // The comparison is strict: a row whose expires_at equals now stays.
    return db_.run(q, QStringLiteral("DELETE FROM verification_codes WHERE expires_at < :now"), {{":now", now}});
}

std::optional<QString> VerificationStore::checkTypedCode(const PendingCode& pending, const QString& typed)
{
    if (tokens::codeMatches(typed.trimmed(), pending.codeDigest)) return std::nullopt;
    // With triesLeft at 3, a wrong code gives left = 2, spends one try and reports 2. With
    // triesLeft at 1, left is 0 and the row is deleted instead.
    const int left = pending.triesLeft - 1;
    if (left <= 0) {
        remove(pending.id);
        return QStringLiteral("Code incorrect. Trop de tentatives : demandez un nouveau code.");
    }
    spendTry(pending.id);
    return QStringLiteral("Code incorrect (%1 essai(s) restant(s))").arg(left);
}
