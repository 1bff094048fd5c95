/*
 * Requires every child filter to accept the row and stops at the first one that rejects it;
 * std::all_of makes an empty list accept.
 */
#include "filters/alloffilter.h"

namespace qqsfpm {

bool AllOfFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](const Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

} // namespace qqsfpm
