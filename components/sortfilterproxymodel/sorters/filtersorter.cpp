/*
 * Ranks rows by whether every child filter accepts them, and passes the proxy model's completion
 * on to each filter. Appending or removing a filter connects or disconnects its invalidated
 * signal. Every change to the list emits filtersChanged and then asks for a re-sort.
 */
#include "sorters/filtersorter.h"

#include "filters/filter.h"

namespace qqsfpm {

void FilterSorter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : qAsConst(m_filters))
        filter->proxyModelCompleted(proxyModel);
}

bool FilterSorter::acceptedByAll(const QModelIndex &sourceIndex,
                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    // all_of is true on an empty range, so with no filters every row is accepted and all rows
    // compare equal.
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](const Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

int FilterSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const
{
    const bool left = acceptedByAll(sourceLeft, proxyModel);
    const bool right = acceptedByAll(sourceRight, proxyModel);
    // A left row that is accepted against a right row that is rejected gives 0 - 1 = -1, so
    // accepted rows come first in ascending order; equal acceptance gives 0.
    return int(right) - int(left);
}

void FilterSorter::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &FilterSorter::invalidate);
    emit filtersChanged();
    invalidate();
}

void FilterSorter::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &FilterSorter::invalidate);
    emit filtersChanged();
    invalidate();
}

void FilterSorter::onFiltersCleared()
{
    emit filtersChanged();
    invalidate();
}

} // namespace qqsfpm
