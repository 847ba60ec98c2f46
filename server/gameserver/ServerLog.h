#pragma once
// Log category of the game server: its lifetime and its games.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(serverLog)
