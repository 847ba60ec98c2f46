#pragma once
// Log category of the client's game model.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(gameLog)
