/*
 * Makes a role from child filters. It forwards proxy completion to each child and turns each
 * child's invalidated signal, and each list change, into this role's invalidated.
 */
#include "proxyroles/filterrole.h"

#include "filters/filter.h"

namespace qqsfpm {

void FilterRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : qAsConst(m_filters))
        filter->proxyModelCompleted(proxyModel);
}

QVariant FilterRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel)
{
    // Each child applies its own enabled and inverted switches. With no children, all_of yields
    // true, and the scan stops at the first rejection.
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](const Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, proxyModel);
    });
}

void FilterRole::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &FilterRole::invalidated);
    emit filtersChanged();
    emit invalidated();
}

void FilterRole::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &FilterRole::invalidated);
    emit filtersChanged();
    emit invalidated();
}

void FilterRole::onFiltersCleared()
{
    emit filtersChanged();
    emit invalidated();
}

} // namespace qqsfpm
