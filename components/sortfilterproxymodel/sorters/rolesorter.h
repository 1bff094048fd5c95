#pragma once

#include "sorters/sorter.h"

#include <QVariant>

namespace qqsfpm {

// Orders rows by one role with the platform's variant ordering; a role the
// model does not have compares equal.
class RoleSorter : public Sorter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)

public:
    using Sorter::Sorter;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

signals:
    void roleNameChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;
    // The role number, looked up again only when the model's role names change.
    int role(const QQmlSortFilterProxyModel &proxyModel) const;

private:
    QString m_roleName;
    mutable int m_role = -1;
    mutable int m_roleRevision = -1;
};

} // namespace qqsfpm
