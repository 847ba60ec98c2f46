#pragma once
// Deployment backend: hands each mail to an SMTP relay through libcurl, on
// a worker thread so that a slow relay never stalls the game. TLS is
// required (STARTTLS on smtp://, implicit on smtps://) and the relay's
// certificate is verified.
#include "AccountsConfig.h"
#include "Clock.h"
#include "Mailer.h"

#include <QThreadPool>

class SmtpMailer : public Mailer {
public:
    SmtpMailer(MailSettings settings, Clock clock);
    ~SmtpMailer() override;

    bool send(const MailMessage& message) override;
    void flush() override;

    // Delivers one mail now, on the calling thread. False on failure.
    static bool deliver(const MailSettings& settings, const QString& to, const QByteArray& rendered);

private:
    MailSettings settings_;
    Clock clock_;
    QThreadPool pool_;
};
