/*
 * Base sorter: each setter emits its change signal and requests a re-sort, compareRows applies the
 * sort order on top of the subclass's compare, and the default compare is built from two lessThan
 * calls.
 */
#include "sorters/sorter.h"

namespace qqsfpm {

Sorter::Sorter(QObject *parent) : QObject(parent) {}

void Sorter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    // Emits invalidated directly rather than through invalidate, which would drop the signal just
    // after the sorter is disabled.
    emit invalidated();
}

void Sorter::setAscendingOrder(bool ascending)
{
    setSortOrder(ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Sorter::setSortOrder(Qt::SortOrder order)
{
    if (m_sortOrder == order)
        return;
    m_sortOrder = order;
    emit sortOrderChanged();
    invalidate();
}

int Sorter::compareRows(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const int order = compare(sourceLeft, sourceRight, proxyModel);
    // In descending order the sign flips: a compare of 1 becomes -1.
    return m_sortOrder == Qt::AscendingOrder ? order : -order;
}

void Sorter::proxyModelCompleted(const QQmlSortFilterProxyModel &) {}

int Sorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                    const QQmlSortFilterProxyModel &proxyModel) const
{
    // lessThan is tried in both directions: true one way gives -1 or 1, and neither gives 0.
    if (lessThan(sourceLeft, sourceRight, proxyModel))
        return -1;
    if (lessThan(sourceRight, sourceLeft, proxyModel))
        return 1;
    return 0;
}

bool Sorter::lessThan(const QModelIndex &, const QModelIndex &,
                      const QQmlSortFilterProxyModel &) const
{
    // Base lessThan never orders, so a subclass that overrides neither method compares every pair
    // equal.
    return false;
}

// A disabled sorter is skipped, so its changes need no re-sorting.
void Sorter::invalidate()
{
    if (m_enabled)
        emit invalidated();
}

} // namespace qqsfpm
