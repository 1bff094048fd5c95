/*
 * Renames the single role between namesAboutToBeChanged and namesChanged, and routes the data call
 * that takes a name to the two-argument one, ignoring the name.
 */
#include "proxyroles/singlerole.h"

namespace qqsfpm {

void SingleRole::setName(const QString &name)
{
    if (m_name == name)
        return;
    emit namesAboutToBeChanged();
    m_name = name;
    emit nameChanged();
    emit namesChanged();
}

QVariant SingleRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &)
{
    return data(sourceIndex, proxyModel);
}

} // namespace qqsfpm
