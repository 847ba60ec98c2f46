/*
 * Builds the French mails for verification codes, temporary passwords and contact messages. Each
 * function returns a MailMessage filled in field order: recipient, subject, body, reply address.
 * All four are strings, so a swapped pair would still compile. Sending and expiry are left to the
 * caller.
 */
#include "MailTexts.h"

namespace mails {

// Every text is filled in one pass, so a '%1' typed in a pseudonym or a
// contact message stays as typed.

MailMessage registrationCode(const QString& to, const QString& pseudo, const QString& code, int minutes)
{
    // A pseudonym "%2" is printed as typed here, whereas chained arg calls would put the code in
    // its place. The number is turned into text because this form of arg takes strings only. The
    // empty last field makes render leave out the Reply-To header.
    return {to, QStringLiteral("Coinche Pelmarin : votre code de vérification"),
            QStringLiteral("Bonjour %1,\n\n"
                           "Voici votre code de vérification : %2\n\n"
                           "Il est valable %3 minutes. Si vous n'avez pas demandé à créer un compte, "
                           "ignorez ce message.\n")
                .arg(pseudo, code, QString::number(minutes)),
            {}};
}

MailMessage emailChangeCode(const QString& to, const QString& pseudo, const QString& code, int minutes)
{
    // The recipient has to be the new address, since entering the code is what shows that its
    // owner can read mail there.
    return {to, QStringLiteral("Coinche Pelmarin : confirmez votre nouvelle adresse"),
            QStringLiteral("Bonjour %1,\n\n"
                           "Pour associer cette adresse à votre compte, entrez le code : %2\n\n"
                           "Il est valable %3 minutes. Si vous n'êtes pas à l'origine de cette "
                           "demande, ignorez ce message.\n")
                .arg(pseudo, code, QString::number(minutes)),
            {}};
}

MailMessage temporaryPassword(const QString& to, const QString& pseudo, const QString& password,
                              int minutes)
{
    // The text promises single use, a time limit and a still valid old password. None of that is
    // enforced here, so a change to those rules needs a change to this wording.
    return {to, QStringLiteral("Coinche Pelmarin : mot de passe temporaire"),
            QStringLiteral("Bonjour %1,\n\n"
                           "Voici un mot de passe temporaire : %2\n\n"
                           "Il est valable une seule fois, pendant %3 minutes. Après la connexion, "
                           "vous choisirez un nouveau mot de passe. Votre ancien mot de passe reste "
                           "valable tant que vous n'en avez pas choisi un nouveau.\n")
                .arg(pseudo, password, QString::number(minutes)),
            {}};
}

MailMessage contactCopy(const QString& makerAddress, const QString& senderName,
                        const QString& senderEmail, bool signedIn, const QString& subject,
                        const QString& message)
{
    // The label rests on the caller's flag alone and tells the reader how far to believe the name
    // and address.
    const QString sender = signedIn ? QStringLiteral("compte") : QStringLiteral("invité, non vérifié");
    // The sender's own subject goes into the body, and the mail's subject stays fixed. An empty
    // sender address shows as "(aucun)" in the body but is passed on empty as the reply address,
    // so no Reply-To header is written.
    return {makerAddress, QStringLiteral("Coinche Pelmarin : message de contact"),
            QStringLiteral("Pseudo : %1 (%2)\nEmail : %3\nSujet : %4\n\n%5\n")
                .arg(senderName, sender, senderEmail.isEmpty() ? QStringLiteral("(aucun)") : senderEmail,
                     subject, message),
            senderEmail};
}

} // namespace mails
