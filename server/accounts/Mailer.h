#pragma once
// Where mails go. Sending never blocks the caller on the network and never
// reports the content: a failure is logged with the recipient's domain only.
#include "MailMessage.h"

class Mailer {
public:
    virtual ~Mailer() = default;
    virtual void send(const MailMessage& message) = 0;
    // Waits for mails still being handed over (shutdown, tests).
    virtual void flush() {}
};
