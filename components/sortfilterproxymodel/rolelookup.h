#pragma once

#include "qqmlsortfilterproxymodel.h"

#include <QString>

namespace qqsfpm {

// A role name and its number in the proxy model, looked up again only when
// the model's role names change.
class RoleLookup
{
public:
    const QString &name() const { return m_name; }
    // False when the name is unchanged.
    bool setName(const QString &name)
    {
        if (m_name == name)
            return false;
        m_name = name;
        m_revision = -1;
        return true;
    }
    int role(const QQmlSortFilterProxyModel &proxyModel) const
    {
        if (m_revision != proxyModel.roleNamesRevision()) {
            m_role = proxyModel.roleForName(m_name);
            m_revision = proxyModel.roleNamesRevision();
        }
        return m_role;
    }

private:
    QString m_name;
    mutable int m_role = -1;
    mutable int m_revision = -1;
};

} // namespace qqsfpm
