#pragma once
// Messages written to the maker from the contact form.
#include "Database.h"

struct ContactMessage {
    qint64 accountId = 0;  // 0: sent by a guest
    QString senderName;
    QString senderEmail;
    QString subject;
    QString message;
};

class ContactStore {
public:
    explicit ContactStore(Database& db) : db_(db) {}

    bool add(const ContactMessage& m, qint64 now);
    int count();

private:
    Database& db_;
};
