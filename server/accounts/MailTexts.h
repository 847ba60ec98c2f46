#pragma once
// The French mails the server sends.
#include "MailMessage.h"

namespace mails {

MailMessage registrationCode(const QString& to, const QString& pseudo, const QString& code, int minutes);
MailMessage emailChangeCode(const QString& to, const QString& pseudo, const QString& code, int minutes);
MailMessage temporaryPassword(const QString& to, const QString& pseudo, const QString& password,
                              int minutes);
MailMessage contactCopy(const QString& makerAddress, const QString& senderName,
                        const QString& senderEmail, const QString& subject, const QString& message);

} // namespace mails
