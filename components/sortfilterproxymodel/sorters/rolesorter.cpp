#include "sorters/rolesorter.h"

#include "qqmlsortfilterproxymodel.h"
#include "variantcompare.h"

namespace qqsfpm {

void RoleSorter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    m_roleRevision = -1;
    emit roleNameChanged();
    invalidate();
}

int RoleSorter::role(const QQmlSortFilterProxyModel &proxyModel) const
{
    if (m_roleRevision != proxyModel.roleNamesRevision()) {
        m_role = proxyModel.roleForName(m_roleName);
        m_roleRevision = proxyModel.roleNamesRevision();
    }
    return m_role;
}

int RoleSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = this->role(proxyModel);
    if (role < 0)
        return 0;
    return compareVariants(proxyModel.sourceData(sourceLeft, role), proxyModel.sourceData(sourceRight, role));
}

} // namespace qqsfpm
