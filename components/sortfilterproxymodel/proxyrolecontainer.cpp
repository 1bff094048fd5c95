/*
 * Stores the proxy roles in order and reports every append, removal and clear to the owner through
 * the three hooks. Edits from QML arrive through static callbacks that recover the container from
 * the list's data pointer. An appended role that gets destroyed is dropped from the list and
 * reported as removed.
 */
#include "proxyrolecontainer.h"

#include "proxyroles/proxyrole.h"

namespace qqsfpm {

ProxyRoleContainer::~ProxyRoleContainer() = default;

void ProxyRoleContainer::appendProxyRole(ProxyRole *item)
{
    m_proxyRoles.append(item);
    onProxyRoleAppended(item);
}

void ProxyRoleContainer::removeProxyRole(ProxyRole *item)
{
    // removeOne drops only the first copy and returns false when the role is absent, so no hook
    // fires for an unknown role.
    if (m_proxyRoles.removeOne(item))
        onProxyRoleRemoved(item);
}

void ProxyRoleContainer::clearProxyRoles()
{
    m_proxyRoles.clear();
    onProxyRolesCleared();
}

QQmlListProperty<ProxyRole> ProxyRoleContainer::proxyRolesListProperty(QObject *owner)
{
    // data carries this container and object carries the owner; every callback relies on that
    // pairing.
    return QQmlListProperty<ProxyRole>(owner, this, &ProxyRoleContainer::appendTo,
                                       &ProxyRoleContainer::countOf, &ProxyRoleContainer::itemAt,
                                       &ProxyRoleContainer::clearAll);
}

// A child that a script destroys leaves the list as if it had been removed.
void ProxyRoleContainer::appendTo(QQmlListProperty<ProxyRole> *list, ProxyRole *item)
{
    if (!item)
        return;
    auto *container = static_cast<ProxyRoleContainer *>(list->data);
    container->appendProxyRole(item);
    // The owner is the context object, so this lambda is disconnected once the owner is destroyed.
    QObject::connect(item, &QObject::destroyed, list->object, [container, item] {
        if (container->m_proxyRoles.removeOne(item))
            container->onProxyRoleRemoved(item);
    });
}

int ProxyRoleContainer::countOf(QQmlListProperty<ProxyRole> *list)
{
    return static_cast<ProxyRoleContainer *>(list->data)->m_proxyRoles.count();
}

ProxyRole *ProxyRoleContainer::itemAt(QQmlListProperty<ProxyRole> *list, int index)
{
    // QList::value gives nullptr for an index that is out of range.
    return static_cast<ProxyRoleContainer *>(list->data)->m_proxyRoles.value(index);
}

// The children stay alive: their signals must no longer reach the owner.
void ProxyRoleContainer::clearAll(QQmlListProperty<ProxyRole> *list)
{
    auto *container = static_cast<ProxyRoleContainer *>(list->data);
    for (ProxyRole *item : qAsConst(container->m_proxyRoles))
        QObject::disconnect(item, nullptr, list->object, nullptr);
    container->clearProxyRoles();
}

} // namespace qqsfpm
