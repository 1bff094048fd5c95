#pragma once

#include "context.h"

// Reading records through the request's declared reach.
namespace Rules {
// The order `id` if the request's reach covers it: "404" when it does not
// exist, "403" when the caller may not act on it.
QJsonObject order(const Context &c, qint64 id);
// Whether the reach covers the order row (as read from the orders table).
bool reaches(const Context &c, const QJsonObject &order);
} // namespace Rules
