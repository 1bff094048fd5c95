/*
 * Orders rows by the variant ordering of one named role, reading each value from the source model
 * through the proxy.
 */
#include "sorters/rolesorter.h"

#include "qqmlsortfilterproxymodel.h"
#include "variantcompare.h"

namespace qqsfpm {

void RoleSorter::setRoleName(const QString &roleName)
{
    // A false result from setName ends the call with no signal and no re-sort.
    if (!m_role.setName(roleName))
        return;
    emit roleNameChanged();
    invalidate();
}

int RoleSorter::role(const QQmlSortFilterProxyModel &proxyModel) const
{
    return m_role.role(proxyModel);
}

int RoleSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = this->role(proxyModel);
    // A negative role means the lookup failed, and every pair then compares equal.
    if (role < 0)
        return 0;
    return compareVariants(proxyModel.sourceData(sourceLeft, role),
                           proxyModel.sourceData(sourceRight, role));
}

} // namespace qqsfpm
