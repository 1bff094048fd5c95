#pragma once

#include "filters/filter.h"

#include "rolelookup.h"

#include <QVariant>

namespace qqsfpm {

// A filter that looks at one role of the row.
class RoleFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)

public:
    using Filter::Filter;

    QString roleName() const { return m_role.name(); }
    void setRoleName(const QString &roleName);

signals:
    void roleNameChanged();

protected:
    QVariant sourceData(const QModelIndex &sourceIndex,
                        const QQmlSortFilterProxyModel &proxyModel) const;

private:
    RoleLookup m_role;
};

} // namespace qqsfpm
