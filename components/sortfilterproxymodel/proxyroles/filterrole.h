/*
 * Declares a single role whose value is a bool built from child filters. The filters reach QML as
 * the default property, and FilterContainer's change hooks are overridden privately.
 */
#pragma once

#include "filtercontainer.h"
#include "proxyroles/singlerole.h"

namespace qqsfpm {

// True when every child filter accepts the row.
class FilterRole : public SingleRole, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersQml NOTIFY filtersChanged)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using SingleRole::SingleRole;

    // Binds the container's list to this object as its owner.
    QQmlListProperty<Filter> filtersQml() { return filtersListProperty(this); }
    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

signals:
    void filtersChanged();

protected:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

private:
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
};

} // namespace qqsfpm
