#pragma once
// The mail backend chosen by the settings.
#include "AccountsConfig.h"
#include "Clock.h"
#include "Mailer.h"

#include <memory>

std::unique_ptr<Mailer> makeMailer(const MailSettings& settings, const Clock& clock);
