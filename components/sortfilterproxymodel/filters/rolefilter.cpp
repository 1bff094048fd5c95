/*
 * Gives role-based filters the value of their named role for a row; setRoleName re-filters only
 * when RoleLookup::setName reports a change.
 */
#include "filters/rolefilter.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void RoleFilter::setRoleName(const QString &roleName)
{
    if (!m_role.setName(roleName))
        return;
    emit roleNameChanged();
    invalidate();
}

QVariant RoleFilter::sourceData(const QModelIndex &sourceIndex,
                                const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = m_role.role(proxyModel);
    // A negative role number yields an invalid QVariant without reading the model.
    return role < 0 ? QVariant() : proxyModel.sourceData(sourceIndex, role);
}

} // namespace qqsfpm
