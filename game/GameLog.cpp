/*
 * Defines the coinche.game logging category that the game model's files write to.
 */
#include "GameLog.h"

Q_LOGGING_CATEGORY(gameLog, "coinche.game")
