#pragma once

#include <QVariant>

namespace qqsfpm {

// Orders two values by the platform's variant ordering: -1, 0 or 1. An invalid
// value comes before every valid one.
int compareVariants(const QVariant &left, const QVariant &right);

// Equality as the variant's own operator gives it, with a shortcut for two
// values of one common type.
bool variantsEqual(const QVariant &left, const QVariant &right);

} // namespace qqsfpm
