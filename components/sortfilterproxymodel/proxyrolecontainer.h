#pragma once

#include <QList>
#include <QQmlListProperty>

namespace qqsfpm {

class ProxyRole;

// Holds an ordered list of proxyRoles exposed to QML as the list property "proxyRoles".
// The owner learns of every change through the three hooks.
class ProxyRoleContainer
{
public:
    virtual ~ProxyRoleContainer();

    QList<ProxyRole *> proxyRoles() const { return m_proxyRoles; }
    void appendProxyRole(ProxyRole *item);
    void removeProxyRole(ProxyRole *item);
    void clearProxyRoles();

    QQmlListProperty<ProxyRole> proxyRolesListProperty(QObject *owner);

protected:
    QList<ProxyRole *> m_proxyRoles;

private:
    virtual void onProxyRoleAppended(ProxyRole *item) = 0;
    virtual void onProxyRoleRemoved(ProxyRole *item) = 0;
    virtual void onProxyRolesCleared() = 0;

    static void appendTo(QQmlListProperty<ProxyRole> *list, ProxyRole *item);
    static int countOf(QQmlListProperty<ProxyRole> *list);
    static ProxyRole *itemAt(QQmlListProperty<ProxyRole> *list, int index);
    static void clearAll(QQmlListProperty<ProxyRole> *list);
};

} // namespace qqsfpm

#define ProxyRoleContainer_iid "fr.velmirk.SortFilterProxyModel.ProxyRoleContainer"
Q_DECLARE_INTERFACE(qqsfpm::ProxyRoleContainer, ProxyRoleContainer_iid)
