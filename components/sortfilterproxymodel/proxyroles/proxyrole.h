#pragma once

#include <QModelIndex>
#include <QMutex>
#include <QObject>
#include <QVariant>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Extra roles computed for each row, read by delegates like source roles.
class ProxyRole : public QObject
{
    Q_OBJECT

public:
    explicit ProxyRole(QObject *parent = nullptr);

    // Computes under a lock taken without waiting: a re-entrant read of this
    // role while it computes (a script reading its own role) gives an invalid
    // value instead of recursing.
    QVariant roleData(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                      const QString &name);

    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);
    virtual QStringList names() = 0;

signals:
    void invalidated();
    void namesAboutToBeChanged();
    void namesChanged();

protected:
    virtual QVariant data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &name) = 0;

private:
    QMutex m_computing;
};

} // namespace qqsfpm
