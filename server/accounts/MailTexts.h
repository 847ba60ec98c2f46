#pragma once
// The French mails the server sends.
#include "MailMessage.h"

namespace mails {

MailMessage registrationCode(const QString& to, const QString& pseudo, const QString& code, int minutes);
MailMessage emailChangeCode(const QString& to, const QString& pseudo, const QString& code, int minutes);
MailMessage temporaryPassword(const QString& to, const QString& pseudo, const QString& password,
                              int minutes);
// A contact message for the operator. The sender's texts are plain text in
// the body, never headers (only a checked address becomes the Reply-To);
// signedIn says whether name and address are an account's or a guest's
// unverified words.
MailMessage contactCopy(const QString& makerAddress, const QString& senderName,
                        const QString& senderEmail, bool signedIn, const QString& subject,
                        const QString& message);

} // namespace mails
