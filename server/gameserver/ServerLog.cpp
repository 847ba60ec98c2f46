/*
 * Defines the logging category that the server's log calls share.
 */
#include "ServerLog.h"

Q_LOGGING_CATEGORY(serverLog, "coinche.server")
