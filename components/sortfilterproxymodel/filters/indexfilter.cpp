/*
 * Keeps rows whose position among their siblings lies within the minimum and maximum bounds;
 * resolveBound turns each QVariant bound into a row number before filterRow compares.
 */
#include "filters/indexfilter.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

namespace {

// The bound as a row number, or false when it is absent or not an integer.
bool resolveBound(const QVariant &bound, int rowCount, int *row)
{
    if (!bound.isValid())
        return false;
    bool ok = false;
    const double value = bound.toDouble(&ok);
    // A value that is not a number, or that has a fraction such as 2.5, leaves the bound
    // unapplied.
    if (!ok || value != static_cast<int>(value))
        return false;
    *row = static_cast<int>(value);
    // Example: with 10 rows, -1 becomes 9, the last row; -20 becomes -10, which as a minimum
    // excludes nothing.
    if (*row < 0)
        *row += rowCount;
    return true;
}

} // namespace

void IndexFilter::setMinimumIndex(const QVariant &index)
{
    // Comparing validity as well keeps an invalid value from passing as equal to a valid one.
    if (m_minimumIndex == index && m_minimumIndex.isValid() == index.isValid())
        return;
    m_minimumIndex = index;
    emit minimumIndexChanged();
    invalidate();
}

void IndexFilter::setMaximumIndex(const QVariant &index)
{
    if (m_maximumIndex == index && m_maximumIndex.isValid() == index.isValid())
        return;
    m_maximumIndex = index;
    emit maximumIndexChanged();
    invalidate();
}

bool IndexFilter::filterRow(const QModelIndex &sourceIndex,
                            const QQmlSortFilterProxyModel &proxyModel) const
{
    // The count comes from the row's own parent, so negative bounds count from the end of the
    // siblings.
    const int rowCount = proxyModel.sourceModel()->rowCount(sourceIndex.parent());
    const int row = sourceIndex.row();
    int bound = 0;
    if (resolveBound(m_minimumIndex, rowCount, &bound) && row < bound)
        return false;
    if (resolveBound(m_maximumIndex, rowCount, &bound) && row > bound)
        return false;
    return true;
}

} // namespace qqsfpm
