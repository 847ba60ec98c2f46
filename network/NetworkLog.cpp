/*
 * Defines both log categories, which Qt's logging rules can filter by name.
 */
#include "NetworkLog.h"

Q_LOGGING_CATEGORY(networkLog, "coinche.network")
Q_LOGGING_CATEGORY(credentialsLog, "coinche.credentials")
