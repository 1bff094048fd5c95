#pragma once

#include <QList>
#include <QQmlListProperty>

namespace qqsfpm {

class Filter;

// Holds an ordered list of filters exposed to QML as the list property "filters".
// The owner learns of every change through the three hooks.
class FilterContainer
{
public:
    virtual ~FilterContainer();

    QList<Filter *> filters() const { return m_filters; }
    void appendFilter(Filter *item);
    void removeFilter(Filter *item);
    void clearFilters();

    QQmlListProperty<Filter> filtersListProperty(QObject *owner);

protected:
    QList<Filter *> m_filters;

private:
    virtual void onFilterAppended(Filter *item) = 0;
    virtual void onFilterRemoved(Filter *item) = 0;
    virtual void onFiltersCleared() = 0;

    static void appendTo(QQmlListProperty<Filter> *list, Filter *item);
    static int countOf(QQmlListProperty<Filter> *list);
    static Filter *itemAt(QQmlListProperty<Filter> *list, int index);
    static void clearAll(QQmlListProperty<Filter> *list);
};

} // namespace qqsfpm

#define FilterContainer_iid "fr.velmirk.SortFilterProxyModel.FilterContainer"
Q_DECLARE_INTERFACE(qqsfpm::FilterContainer, FilterContainer_iid)
