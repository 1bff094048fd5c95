#include "variantcompare.h"

namespace qqsfpm {

int compareVariants(const QVariant &left, const QVariant &right)
{
    if (!left.isValid() || !right.isValid())
        return int(left.isValid()) - int(right.isValid());
    // The ordering operators are the platform's own; Qt 5.15 only marks them
    // for removal in Qt 6.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    if (left < right)
        return -1;
    if (right < left)
        return 1;
    QT_WARNING_POP
    return 0;
}

} // namespace qqsfpm
