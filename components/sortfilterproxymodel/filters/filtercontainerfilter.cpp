/*
 * Passes proxy completion down to each child and relays each child's invalidated signal through
 * this filter's invalidate, so a disabled container emits nothing. Each list change emits
 * filtersChanged, then invalidate.
 */
#include "filters/filtercontainerfilter.h"

namespace qqsfpm {

void FilterContainerFilter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    for (Filter *filter : qAsConst(m_filters))
        filter->proxyModelCompleted(proxyModel);
}

void FilterContainerFilter::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &FilterContainerFilter::invalidate);
    emit filtersChanged();
    invalidate();
}

void FilterContainerFilter::onFilterRemoved(Filter *filter)
{
    // Mirrors the connect made on append.
    disconnect(filter, &Filter::invalidated, this, &FilterContainerFilter::invalidate);
    emit filtersChanged();
    invalidate();
}

void FilterContainerFilter::onFiltersCleared()
{
    emit filtersChanged();
    invalidate();
}

} // namespace qqsfpm
