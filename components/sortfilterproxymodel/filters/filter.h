/*
 * Base of every filter. filterAcceptsRow wraps the subclass's filterRow in the enabled and
 * inverted switches, and invalidated tells listeners that the answers may have changed. Toggling
 * enabled emits invalidated directly, because that flips the answer either way. Other changes go
 * through invalidate, which stays silent while the filter is disabled.
 */
#pragma once

#include <QModelIndex>
#include <QObject>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Decides which source rows the proxy shows. A disabled filter accepts every
// row; an inverted one negates its own answer.
class Filter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY invertedChanged)

public:
    explicit Filter(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool inverted() const { return m_inverted; }
    void setInverted(bool inverted);

    bool filterAcceptsRow(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel) const
    {
        // Example: enabled and inverted, with filterRow true, gives true != true, so the row is
        // rejected; when disabled, filterRow is never called.
        return !m_enabled || filterRow(sourceIndex, proxyModel) != m_inverted;
    }

    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);

signals:
    void enabledChanged();
    void invertedChanged();
    void invalidated();

protected:
    virtual bool filterRow(const QModelIndex &sourceIndex,
                           const QQmlSortFilterProxyModel &proxyModel) const = 0;
    void invalidate();

private:
    bool m_enabled = true;
    bool m_inverted = false;
};

} // namespace qqsfpm
