/*
 * Builds the one mail backend the settings ask for and hands its ownership to the caller.
 */
#include "MailerFactory.h"

#include "OutboxMailer.h"
#include "SmtpMailer.h"

#include <QStandardPaths>

std::unique_ptr<Mailer> makeMailer(const MailSettings& settings, const Clock& clock)
{
    if (settings.backend == MailSettings::Backend::Smtp)
        return std::make_unique<SmtpMailer>(settings, clock);
    // Any backend other than Smtp ends here; without an outboxPath the mails go to an "outbox"
    // folder in the application's data location.
    const QString folder = settings.outboxPath.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                     QStringLiteral("/outbox")
                               : settings.outboxPath;
    return std::make_unique<OutboxMailer>(folder, settings.fromAddress, clock);
}
