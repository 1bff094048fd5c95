/*
 * Keeps rows whose role value lies between the optional bounds. Each setter returns early when
 * nothing changes and otherwise re-filters through invalidate.
 */
#include "filters/rangefilter.h"

#include "variantcompare.h"

namespace qqsfpm {

void RangeFilter::setMinimumValue(const QVariant &value)
{
    // The validity check makes a switch between an invalid and a valid value count as a change,
    // even when the two compare equal.
    if (m_minimumValue == value && m_minimumValue.isValid() == value.isValid())
        return;
    m_minimumValue = value;
    emit minimumValueChanged();
    invalidate();
}

void RangeFilter::setMinimumInclusive(bool inclusive)
{
    if (m_minimumInclusive == inclusive)
        return;
    m_minimumInclusive = inclusive;
    emit minimumInclusiveChanged();
    invalidate();
}

void RangeFilter::setMaximumValue(const QVariant &value)
{
    if (m_maximumValue == value && m_maximumValue.isValid() == value.isValid())
        return;
    m_maximumValue = value;
    emit maximumValueChanged();
    invalidate();
}

void RangeFilter::setMaximumInclusive(bool inclusive)
{
    if (m_maximumInclusive == inclusive)
        return;
    m_maximumInclusive = inclusive;
    emit maximumInclusiveChanged();
    invalidate();
}

bool RangeFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    const QVariant value = sourceData(sourceIndex, proxyModel);
    if (m_minimumValue.isValid()) {
        const int order = compareVariants(value, m_minimumValue);
        // Example: with a minimum of 5 that is not inclusive, value 5 gives order 0 and is
        // rejected while 6 passes; with an inclusive minimum, 5 passes too.
        if (order < 0 || (order == 0 && !m_minimumInclusive))
            return false;
    }
    if (m_maximumValue.isValid()) {
        const int order = compareVariants(value, m_maximumValue);
        // The maximum mirrors this: a value above it is rejected, and an equal value is rejected
        // only when maximumInclusive is false.
        if (order > 0 || (order == 0 && !m_maximumInclusive))
            return false;
    }
    return true;
}

} // namespace qqsfpm
