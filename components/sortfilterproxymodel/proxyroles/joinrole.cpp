/*
 * Builds a text role by reading each listed role of the row and joining the texts; each setter
 * emits invalidated only on a real change.
 */
#include "proxyroles/joinrole.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void JoinRole::setRoleNames(const QStringList &roleNames)
{
    if (m_roleNames == roleNames)
        return;
    m_roleNames = roleNames;
    emit roleNamesChanged();
    emit invalidated();
}

void JoinRole::setSeparator(const QString &separator)
{
    if (m_separator == separator)
        return;
    m_separator = separator;
    emit separatorChanged();
    emit invalidated();
}

QVariant JoinRole::data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel)
{
    QStringList texts;
    texts.reserve(m_roleNames.size());
    for (const QString &roleName : qAsConst(m_roleNames))
        texts.append(proxyModel.sourceData(sourceIndex, roleName).toString());
    return texts.join(m_separator);
}

} // namespace qqsfpm
