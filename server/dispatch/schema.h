#pragma once

class Database;

namespace Schema {
// Creates every table that is missing. Returns true when the database holds
// no accounts yet (so the caller seeds it).
bool create(const Database &db);
} // namespace Schema
