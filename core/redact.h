#pragma once

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

// Secrets never reach the log: every log of a request map or an answer goes
// through these, which replace the value of each secret key by "***".
namespace Redact {

inline constexpr char Mask[] = "***";

bool isSecretKey(const QString &key);
QVariantMap map(const QVariantMap &values);
QJsonObject json(const QJsonObject &values);

// An answer or form for the debug log: redacted, compact, lists cut to their
// first items and the text cut after `maxChars` characters, so that large
// answers neither flood the log nor slow the worker down.
QString logText(const QJsonObject &values, int maxChars = 2000);
QString cut(const QString &text, int maxChars = 2000);

// A text that is not JSON (a malformed answer, a server error page) for the
// debug log: cut like the others, and every value that follows a secret key
// (`"token":"…"`, `pass=…`, `[password] => …`) replaced by "***".
QString rawText(const QString &text, int maxChars = 2000);

} // namespace Redact
