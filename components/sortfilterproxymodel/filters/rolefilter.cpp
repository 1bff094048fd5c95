#include "filters/rolefilter.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void RoleFilter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    m_roleRevision = -1;
    emit roleNameChanged();
    invalidate();
}

QVariant RoleFilter::sourceData(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel) const
{
    if (m_roleRevision != proxyModel.roleNamesRevision()) {
        m_role = proxyModel.roleForName(m_roleName);
        m_roleRevision = proxyModel.roleNamesRevision();
    }
    return m_role < 0 ? QVariant() : proxyModel.sourceData(sourceIndex, m_role);
}

} // namespace qqsfpm
