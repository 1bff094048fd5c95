/*
 * Declares the single-role base: names lists exactly m_name, and subclasses implement only the
 * two-argument data.
 */
#pragma once

#include "proxyroles/proxyrole.h"

namespace qqsfpm {

// A proxy role that adds one role, called `name`.
class SingleRole : public ProxyRole
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    using ProxyRole::ProxyRole;

    QString name() const { return m_name; }
    void setName(const QString &name);

    // Even an empty name yields a one-element list.
    QStringList names() override { return {m_name}; }

signals:
    void nameChanged();

protected:
    virtual QVariant data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel) = 0;

private:
    // It is final and private, so subclasses cannot bypass the data call that takes no name.
    QVariant data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                  const QString &name) final;

    QString m_name;
};

} // namespace qqsfpm
