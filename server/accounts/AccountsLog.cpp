/*
 * Defines the category under which the accounts code logs its warnings.
 */
#include "AccountsLog.h"

Q_LOGGING_CATEGORY(accountsLog, "coinche.accounts")
