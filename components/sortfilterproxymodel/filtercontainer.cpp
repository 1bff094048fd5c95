#include "filtercontainer.h"

#include "filters/filter.h"

namespace qqsfpm {

FilterContainer::~FilterContainer() = default;

void FilterContainer::appendFilter(Filter *item)
{
    m_filters.append(item);
    onFilterAppended(item);
}

void FilterContainer::removeFilter(Filter *item)
{
    if (m_filters.removeOne(item))
        onFilterRemoved(item);
}

void FilterContainer::clearFilters()
{
    m_filters.clear();
    onFiltersCleared();
}

QQmlListProperty<Filter> FilterContainer::filtersListProperty(QObject *owner)
{
    return QQmlListProperty<Filter>(owner, this, &FilterContainer::appendTo, &FilterContainer::countOf, &FilterContainer::itemAt, &FilterContainer::clearAll);
}

void FilterContainer::appendTo(QQmlListProperty<Filter> *list, Filter *item)
{
    if (item)
        static_cast<FilterContainer *>(list->data)->appendFilter(item);
}

int FilterContainer::countOf(QQmlListProperty<Filter> *list)
{
    return static_cast<FilterContainer *>(list->data)->m_filters.count();
}

Filter *FilterContainer::itemAt(QQmlListProperty<Filter> *list, int index)
{
    return static_cast<FilterContainer *>(list->data)->m_filters.value(index);
}

// The children stay alive: their signals must no longer reach the owner.
void FilterContainer::clearAll(QQmlListProperty<Filter> *list)
{
    auto *container = static_cast<FilterContainer *>(list->data);
    for (Filter *item : qAsConst(container->m_filters))
        QObject::disconnect(item, nullptr, list->object, nullptr);
    container->clearFilters();
}

} // namespace qqsfpm
