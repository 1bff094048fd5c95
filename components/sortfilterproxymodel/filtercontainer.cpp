/*
 * Keeps the filter list and adapts it to QQmlListProperty: the static callbacks recover the
 * container from the list's data pointer and forward to the public methods, which call the owner's
 * hooks.
 */
#include "filtercontainer.h"

#include "filters/filter.h"

namespace qqsfpm {

FilterContainer::~FilterContainer() = default;

void FilterContainer::appendFilter(Filter *item)
{
    // Duplicates are kept; removeOne later drops only the first copy.
    m_filters.append(item);
    onFilterAppended(item);
}

void FilterContainer::removeFilter(Filter *item)
{
    // The hook runs only if the filter was in the list.
    if (m_filters.removeOne(item))
        onFilterRemoved(item);
}

void FilterContainer::clearFilters()
{
    m_filters.clear();
    // The hook runs even when the list was already empty.
    onFiltersCleared();
}

QQmlListProperty<Filter> FilterContainer::filtersListProperty(QObject *owner)
{
    // this becomes list->data and owner becomes list->object.
    return QQmlListProperty<Filter>(owner, this, &FilterContainer::appendTo,
                                    &FilterContainer::countOf, &FilterContainer::itemAt,
                                    &FilterContainer::clearAll);
}

// A child that a script destroys leaves the list as if it had been removed.
void FilterContainer::appendTo(QQmlListProperty<Filter> *list, Filter *item)
{
    if (!item)
        return;
    auto *container = static_cast<FilterContainer *>(list->data);
    container->appendFilter(item);
    // The owner is the connection's context, so the connection ends with the owner; filters added
    // through appendFilter directly get no such watch.
    QObject::connect(item, &QObject::destroyed, list->object, [container, item] {
        if (container->m_filters.removeOne(item))
            container->onFilterRemoved(item);
    });
}

int FilterContainer::countOf(QQmlListProperty<Filter> *list)
{
    return static_cast<FilterContainer *>(list->data)->m_filters.count();
}

Filter *FilterContainer::itemAt(QQmlListProperty<Filter> *list, int index)
{
    // value() gives nullptr for an out-of-range index.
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
