/*
 * Keeps rows whose role value equals the set value by variantsEqual; setValue counts a change of
 * validity as a change and re-filters through invalidate.
 */
#include "filters/valuefilter.h"

#include "variantcompare.h"

namespace qqsfpm {

void ValueFilter::setValue(const QVariant &value)
{
    if (m_value == value && m_value.isValid() == value.isValid())
        return;
    m_value = value;
    emit valueChanged();
    invalidate();
}

bool ValueFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    return !m_value.isValid() || variantsEqual(sourceData(sourceIndex, proxyModel), m_value);
}

} // namespace qqsfpm
