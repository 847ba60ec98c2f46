/*
 * Keeps resume tokens as digests, each with the identity it gives back. keep() stores one, take()
 * deletes it before handing out the identity, and pruneExpired() clears those past their time. The
 * caller supplies the times, which must share one unit and clock.
 */
#include "ResumeTokenStore.h"

#include "Database.h"

#include <QCryptographicHash>

QString ResumeTokenStore::digest(const QString& token)
{
    // Unsalted, so the same token always gives the same 64 hex characters and can be found by
    // equality.
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool ResumeTokenStore::keep(const QString& token, const StoredResume& identity, qint64 expiresAt)
{
    const QString hash = digest(token);
    Transaction tx(db_);
    QSqlQuery q = db_.query();
    // Clears an earlier row for the same token, in the same transaction as the insert.
    if (!db_.run(q, QStringLiteral("DELETE FROM resume_tokens WHERE token_hash = :h"), {{":h", hash}})) return false;
    if (!db_.run(q,
                 QStringLiteral("INSERT INTO resume_tokens (token_hash, pseudo, account_id, temp_password, expires_at)"
                                " VALUES (:h, :p, :a, :t, :e)"),
                 {{":h", hash},
                  {":p", identity.pseudo},
                  {":a", identity.accountId},
                  {":t", identity.signedInWithTempPassword ? 1 : 0},
                  {":e", expiresAt}}))
        return false;
    return tx.commit();
}

std::optional<StoredResume> ResumeTokenStore::take(const QString& token, const QString& pseudo, qint64 now)
{
    const QString hash = digest(token);
    QSqlQuery q = db_.query();
    if (!db_.run(q,
                 QStringLiteral("SELECT pseudo, account_id, temp_password, expires_at FROM resume_tokens"
                                " WHERE token_hash = :h"),
                 {{":h", hash}}) ||
        !q.next())
        return std::nullopt;
    StoredResume found{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toInt() != 0};
    // The end is exclusive, as in pruneExpired: a token expiring at 5000 is live at 4999 and not
    // at 5000.
    const bool live = q.value(3).toLongLong() > now;
    // Without an account, the name must match; a wrong one leaves the token in place. With an
    // account, the stored name is returned whatever was asked.
    if (live && found.accountId <= 0 && found.pseudo != pseudo) return std::nullopt;
    QSqlQuery drop = db_.query();
    // Spent even when the delete fails to reach the file: refused then.
    if (!db_.run(drop, QStringLiteral("DELETE FROM resume_tokens WHERE token_hash = :h"), {{":h", hash}}))
        return std::nullopt;
    if (!live) return std::nullopt;
    return found;
}

void ResumeTokenStore::pruneExpired(qint64 now)
{
    QSqlQuery q = db_.query();
    db_.run(q, QStringLiteral("DELETE FROM resume_tokens WHERE expires_at <= :n"), {{":n", now}});
}
