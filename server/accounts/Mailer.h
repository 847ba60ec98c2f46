#pragma once
// Where mails go. Sending never blocks the caller on the network and never
// reports the content: a failure is logged with the recipient's domain only.
// send() is false when the mail is lost here and now (the outbox cannot be
// written), so that the sender is not told a code is on its way; a relay
// that refuses it later can only be logged.
#include "MailMessage.h"

class Mailer {
public:
    virtual ~Mailer() = default;
    virtual bool send(const MailMessage& message) = 0;
    // Waits for mails still being handed over (shutdown, tests).
    virtual void flush() {}
};
