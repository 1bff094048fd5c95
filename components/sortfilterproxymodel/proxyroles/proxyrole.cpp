/*
 * Implements the lock around data and the empty completion hook. While one computation holds the
 * lock, another call from any thread also gets an empty QVariant instead of waiting.
 */
#include "proxyroles/proxyrole.h"

namespace qqsfpm {

ProxyRole::ProxyRole(QObject *parent) : QObject(parent) {}

QVariant ProxyRole::roleData(const QModelIndex &sourceIndex,
                             const QQmlSortFilterProxyModel &proxyModel, const QString &name)
{
    if (!m_computing.tryLock())
        return {};
    QVariant value = data(sourceIndex, proxyModel, name);
    m_computing.unlock();
    return value;
}

void ProxyRole::proxyModelCompleted(const QQmlSortFilterProxyModel &) {}

} // namespace qqsfpm
