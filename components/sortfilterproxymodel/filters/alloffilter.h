#pragma once

#include "filters/filtercontainerfilter.h"

namespace qqsfpm {

// Accepts a row when every child does (disabled children accept); no
// children, every row.
class AllOfFilter : public FilterContainerFilter
{
    Q_OBJECT

public:
    using FilterContainerFilter::FilterContainerFilter;

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;
};

} // namespace qqsfpm
