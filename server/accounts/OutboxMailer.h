#pragma once
// Development and test backend: each mail becomes one file in a folder
// (readable by the server's user only), where a developer reads the code.
#include "Clock.h"
#include "Mailer.h"

#include <QString>

class OutboxMailer : public Mailer {
public:
    OutboxMailer(QString folder, QString fromAddress, Clock clock);
    bool send(const MailMessage& message) override;

    QString folder() const { return folder_; }

private:
    QString folder_;
    QString from_;
    Clock clock_;
};
