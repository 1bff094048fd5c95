/*
 * Declares a sorter that is also a filter container. QML fills its filters through the default
 * property "filters", and the container's append, remove and clear hooks land in this class.
 */
#pragma once

#include "filtercontainer.h"
#include "sorters/sorter.h"

namespace qqsfpm {

// Puts the rows that all its filters accept before the rows they do not.
class FilterSorter : public Sorter, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersQml NOTIFY filtersChanged)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using Sorter::Sorter;

    // Each call builds a new list property over this object's filters, with this object as the
    // owner.
    QQmlListProperty<Filter> filtersQml() { return filtersListProperty(this); }
    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void filtersChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    bool acceptedByAll(const QModelIndex &sourceIndex,
                       const QQmlSortFilterProxyModel &proxyModel) const;
    // These hooks keep the filters' invalidated connections in step with the list.
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm
