/*
 * Base for filters that combine child filters. The children live in FilterContainer and reach QML
 * through the default property, so filters declared inside it in QML are appended. filterRow is
 * left unimplemented here, so each subclass picks the combining rule.
 */
#pragma once

#include "filtercontainer.h"
#include "filters/filter.h"

namespace qqsfpm {

// A filter made of child filters (the children's property "filters").
class FilterContainerFilter : public Filter, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersQml NOTIFY filtersChanged)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using Filter::Filter;

    QQmlListProperty<Filter> filtersQml() { return filtersListProperty(this); }
    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void filtersChanged();

private:
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm
