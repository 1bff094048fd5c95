/*
 * Accepts a row as soon as an enabled child accepts it. Disabled children never count, so with no
 * children or none enabled every row is rejected.
 */
#include "filters/anyoffilter.h"

namespace qqsfpm {

bool AnyOfFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    return std::any_of(m_filters.cbegin(), m_filters.cend(), [&](const Filter *filter) {
        return filter->enabled() && filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

} // namespace qqsfpm
