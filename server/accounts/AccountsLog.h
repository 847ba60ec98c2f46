#pragma once
// Log category of the accounts side. Messages name operations and outcomes,
// never a password, a code, a temporary password or a mail body.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(accountsLog)
