#include "variantcompare.h"

namespace qqsfpm {

namespace {

// The stored type without a call into the library (the accessor is not
// inline in Qt 5); fine for the built-in types that the shortcuts take.
inline uint storedType(const QVariant &value)
{
    return value.data_ptr().type;
}

template<typename T> const T &stored(const QVariant &value)
{
    const QVariant::Private &d = value.data_ptr();
    return *static_cast<const T *>(d.is_shared ? d.data.shared->ptr
                                               : static_cast<const void *>(&d.data));
}

template<typename T> int compareValues(const QVariant &left, const QVariant &right)
{
    const T &a = stored<T>(left);
    const T &b = stored<T>(right);
    return (b < a) - (a < b);
}

template<typename T> bool sameValues(const QVariant &left, const QVariant &right)
{
    return stored<T>(left) == stored<T>(right);
}

} // namespace

bool variantsEqual(const QVariant &left, const QVariant &right)
{
    if (storedType(left) == storedType(right)) {
        switch (storedType(left)) {
        case QMetaType::Int:
            return sameValues<int>(left, right);
        case QMetaType::LongLong:
            return sameValues<qlonglong>(left, right);
        case QMetaType::Double:
            return sameValues<double>(left, right);
        case QMetaType::Bool:
            return sameValues<bool>(left, right);
        case QMetaType::QString:
            return sameValues<QString>(left, right);
        default:
            break;
        }
    }
    return left == right;
}

int compareVariants(const QVariant &left, const QVariant &right)
{
    if (!left.isValid() || !right.isValid())
        return int(left.isValid()) - int(right.isValid());
    // Sorting compares the same few types millions of times: numbers of one
    // type are compared directly, giving what the variant ordering gives.
    if (storedType(left) == storedType(right)) {
        switch (storedType(left)) {
        case QMetaType::Int:
            return compareValues<int>(left, right);
        case QMetaType::UInt:
            return compareValues<uint>(left, right);
        case QMetaType::LongLong:
            return compareValues<qlonglong>(left, right);
        case QMetaType::ULongLong:
            return compareValues<qulonglong>(left, right);
        case QMetaType::Double:
            return compareValues<double>(left, right);
        default:
            break;
        }
    }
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
