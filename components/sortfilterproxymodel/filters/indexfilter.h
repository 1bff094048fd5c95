#pragma once

#include "filters/filter.h"

#include <QVariant>

namespace qqsfpm {

// Accepts the source rows between two bounds; a negative bound counts from
// the end, a missing or non-integer bound is not applied.
class IndexFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(
        QVariant minimumIndex READ minimumIndex WRITE setMinimumIndex NOTIFY minimumIndexChanged)
    Q_PROPERTY(
        QVariant maximumIndex READ maximumIndex WRITE setMaximumIndex NOTIFY maximumIndexChanged)

public:
    using Filter::Filter;

    QVariant minimumIndex() const { return m_minimumIndex; }
    void setMinimumIndex(const QVariant &index);
    QVariant maximumIndex() const { return m_maximumIndex; }
    void setMaximumIndex(const QVariant &index);

signals:
    void minimumIndexChanged();
    void maximumIndexChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    QVariant m_minimumIndex;
    QVariant m_maximumIndex;
};

} // namespace qqsfpm
