#pragma once
// The server's command line: address, port and the timings an operator or a
// test may want to change.
#include "ServerConfig.h"

#include <QStringList>

#include <optional>

// Prints help or the error and returns nothing when the server must not start.
std::optional<ServerConfig> parseServerCommandLine(const QStringList& arguments);
