/*
 * Declares the base class of every sorter: a QObject with the enabled flag and the sort order as
 * QML properties, and an invalidated signal that reports a changed ordering. Subclasses override
 * compare for a three-way result, or override only lessThan. They may also override
 * proxyModelCompleted to receive the finished proxy model.
 */
#pragma once

#include <QModelIndex>
#include <QObject>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Orders two source rows. `ascendingOrder` and `sortOrder` are two views of
// one setting; a descending sorter negates its comparison.
class Sorter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(
        bool ascendingOrder READ ascendingOrder WRITE setAscendingOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)

public:
    explicit Sorter(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool ascendingOrder() const { return m_sortOrder == Qt::AscendingOrder; }
    void setAscendingOrder(bool ascending);
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(Qt::SortOrder order);

    // The comparison with the sort order applied: -1, 0 or 1.
    int compareRows(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                    const QQmlSortFilterProxyModel &proxyModel) const;

    // Receives the completed proxy model; the base version does nothing.
    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);

signals:
    void enabledChanged();
    void sortOrderChanged();
    void invalidated();

protected:
    // Returns negative, zero or positive before the sort order is applied; the subclasses shown
    // return -1, 0 or 1.
    virtual int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const;
    virtual bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const;
    void invalidate();

private:
    // Disabling keeps the order and the other settings, and both switching off and switching on
    // emit invalidated.
    bool m_enabled = true;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace qqsfpm
