/*
 * Writes contact form messages to the database and counts them, using bound values throughout.
 */
#include "ContactStore.h"

bool ContactStore::add(const ContactMessage& m, qint64 now)
{
    QSqlQuery q = db_.query();
    // A guest's account id of 0 is stored as a NULL typed as a 64-bit integer, so that no row
    // refers to an account numbered 0.
    return db_.run(q,
                   QStringLiteral("INSERT INTO contact_messages (account_id, sender_name, sender_email,"
                                  " subject, message, created_at)"
                                  " VALUES (:account, :name, :email, :subject, :message, :now)"),
                   {{":account", m.accountId > 0 ? QVariant(m.accountId) : QVariant(QMetaType(QMetaType::LongLong))},
                    {":name", m.senderName},
                    {":email", m.senderEmail},
                    {":subject", m.subject},
                    {":message", m.message},
                    {":now", now}});
}

int ContactStore::count()
{
    QSqlQuery q = db_.query();
    // -1 means the query failed, which keeps it apart from an empty table's 0.
    if (!db_.run(q, QStringLiteral("SELECT COUNT(*) FROM contact_messages")) || !q.next()) return -1;
    return q.value(0).toInt();
}
