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

} // namespace Redact
