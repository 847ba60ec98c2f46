#pragma once
// Log categories of the client's link to the server. Messages name the
// message type or the event, never a field's value (fields may hold a
// password or a code).
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(networkLog)
Q_DECLARE_LOGGING_CATEGORY(credentialsLog)
