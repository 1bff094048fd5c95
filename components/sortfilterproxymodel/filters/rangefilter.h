/*
 * Declares the range filter's four QML properties, two QVariant bounds and two inclusive flags,
 * each with its own change signal. The value tested comes from RoleFilter's role, and the
 * comparison lives in filterRow.
 */
#pragma once

#include "filters/rolefilter.h"

namespace qqsfpm {

// Accepts the rows whose role lies between two bounds, each inclusive or not;
// an invalid bound is not applied.
class RangeFilter : public RoleFilter
{
    Q_OBJECT
    Q_PROPERTY(
        QVariant minimumValue READ minimumValue WRITE setMinimumValue NOTIFY minimumValueChanged)
    Q_PROPERTY(bool minimumInclusive READ minimumInclusive WRITE setMinimumInclusive NOTIFY
                   minimumInclusiveChanged)
    Q_PROPERTY(
        QVariant maximumValue READ maximumValue WRITE setMaximumValue NOTIFY maximumValueChanged)
    Q_PROPERTY(bool maximumInclusive READ maximumInclusive WRITE setMaximumInclusive NOTIFY
                   maximumInclusiveChanged)

public:
    using RoleFilter::RoleFilter;

    QVariant minimumValue() const { return m_minimumValue; }
    void setMinimumValue(const QVariant &value);
    bool minimumInclusive() const { return m_minimumInclusive; }
    void setMinimumInclusive(bool inclusive);
    QVariant maximumValue() const { return m_maximumValue; }
    void setMaximumValue(const QVariant &value);
    bool maximumInclusive() const { return m_maximumInclusive; }
    void setMaximumInclusive(bool inclusive);

signals:
    void minimumValueChanged();
    void minimumInclusiveChanged();
    void maximumValueChanged();
    void maximumInclusiveChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Starts invalid, so by default there is no lower bound.
    QVariant m_minimumValue;
    // Both flags start true, so bounds of 1 and 3 accept values equal to 1 or 3 until a flag is
    // cleared.
    bool m_minimumInclusive = true;
    // Starts invalid, so by default there is no upper bound.
    QVariant m_maximumValue;
    bool m_maximumInclusive = true;
};

} // namespace qqsfpm
