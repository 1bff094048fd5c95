#pragma once

class Database;

namespace Schema {
// Creates every table that is missing. Returns true when the database was
// empty before (so the caller seeds it).
bool create(const Database &db);
}
