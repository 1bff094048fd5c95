#pragma once

#include "filters/filtercontainerfilter.h"

namespace qqsfpm {

// Accepts a row when at least one enabled child does; no children, no row.
class AnyOfFilter : public FilterContainerFilter
{
    Q_OBJECT

public:
    using FilterContainerFilter::FilterContainerFilter;

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;
};

} // namespace qqsfpm
