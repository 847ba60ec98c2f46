#pragma once
// The versioned schema of the accounts database. Each migration runs once,
// in its own transaction, and is recorded in schema_migrations.
class Database;
class QString;

namespace schema {

int latestVersion();

// Applies every migration above the recorded version. False with a reason
// when one fails (that migration is rolled back).
bool migrate(Database& db, QString* error);

} // namespace schema
