/*
 * Computes a proxy role value by asking child filters in order: each filter carries an attached
 * object, and its value is returned for rows that filter accepts. When no filter matches, the
 * value comes from a default role name or a default value. Setters and filter-list changes emit
 * invalidated so the owning proxy model recomputes the role. Each appended filter also has its own
 * invalidated signal and its attached value's change signal forwarded the same way. The role
 * passes the model's completion on to each of its filters.
 */
#include "proxyroles/switchrole.h"

#include "filters/filter.h"
#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

SwitchRoleAttached::SwitchRoleAttached(QObject *parent) : QObject(parent)
{
    // The attached object is still created for a non-Filter parent, with only a warning.
    // SwitchRole::data looks up attached objects on its own filters only, so such an object is
    // never read.
    if (!qobject_cast<Filter *>(parent))
        qmlWarning(parent) << "SwitchRole must be attached to a Filter";
}

void SwitchRoleAttached::setValue(const QVariant &value)
{
    // Validity is compared as well, so a switch between an invalid value and a valid one that
    // compares equal to it still counts as a change.
    if (m_value == value && m_value.isValid() == value.isValid())
        return;
    m_value = value;
    emit valueChanged();
}

void SwitchRole::setDefaultRoleName(const QString &defaultRoleName)
{
    if (m_defaultRoleName == defaultRoleName)
        return;
    m_defaultRoleName = defaultRoleName;
    emit defaultRoleNameChanged();
    // The fallback feeds every row that no filter accepts, so the owning model must recompute the
    // role for all rows.
    emit invalidated();
}

void SwitchRole::setDefaultValue(const QVariant &defaultValue)
{
    if (m_defaultValue == defaultValue && m_defaultValue.isValid() == defaultValue.isValid())
        return;
    m_defaultValue = defaultValue;
    emit defaultValueChanged();
    emit invalidated();
}

void SwitchRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    // The proxy model calls this only on the role, and the role passes it on to each child filter.
    for (Filter *filter : qAsConst(m_filters))
        filter->proxyModelCompleted(proxyModel);
}

SwitchRoleAttached *SwitchRole::qmlAttachedProperties(QObject *object)
{
    // The new object is parented to the filter it is attached to, so it lives as long as that
    // filter.
    return new SwitchRoleAttached(object);
}

QVariant SwitchRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel)
{
    // Filters are tried in list order, skipping disabled ones and ones that reject the row, so the
    // first accepting filter with a valid value wins. Example: filter A rejects and filter B
    // accepts with value "x", giving "x".
    for (Filter *filter : qAsConst(m_filters)) {
        if (!filter->enabled() || !filter->filterAcceptsRow(sourceIndex, proxyModel))
            continue;
        // With false, this only reads an existing attached object; onFilterAppended created it
        // with true.
        const auto *attached = qobject_cast<SwitchRoleAttached *>(
            qmlAttachedPropertiesObject<SwitchRole>(filter, false));
        if (attached && attached->value().isValid())
            return attached->value();
        // An accepting filter without a valid value is passed over with a warning, and the search
        // goes on to the next filter.
        qWarning() << "No SwitchRole.value provided for this filter" << filter;
    }
    // The default role name takes precedence over defaultValue. A name the model does not know
    // makes sourceData return an invalid QVariant.
    if (!m_defaultRoleName.isEmpty())
        return proxyModel.sourceData(sourceIndex, m_defaultRoleName);
    return m_defaultValue;
}

void SwitchRole::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &SwitchRole::invalidated);
    // With true, the attached object is created now, so its valueChanged can be connected even
    // before QML sets a value.
    if (auto *attached = qobject_cast<SwitchRoleAttached *>(
            qmlAttachedPropertiesObject<SwitchRole>(filter, true)))
        connect(attached, &SwitchRoleAttached::valueChanged, this, &SwitchRole::invalidated);
    emit filtersChanged();
    emit invalidated();
}

void SwitchRole::onFilterRemoved(Filter *filter)
{
    // Drops every connection from the filter to this role.
    disconnect(filter, nullptr, this, nullptr);
    emit filtersChanged();
    emit invalidated();
}

void SwitchRole::onFiltersCleared()
{
    emit filtersChanged();
    emit invalidated();
}

} // namespace qqsfpm
