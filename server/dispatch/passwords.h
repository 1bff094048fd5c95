#pragma once

#include <QString>

// Passwords are kept as "pbkdf2-sha256$iterations$salt$hash" (hex).
namespace Passwords {
QString hash(const QString &password, int iterations = 20000);
bool verify(const QString &password, const QString &stored);
} // namespace Passwords
