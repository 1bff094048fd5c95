/*
 * Declares the SwitchRole proxy role and the object attached to its child filters. The role holds
 * its filters through FilterContainer, and each filter's attached value is what the role returns
 * for rows that filter accepts.
 */
#pragma once

#include "filtercontainer.h"
#include "proxyroles/singlerole.h"

#include <QtQml>

namespace qqsfpm {

// The value a child filter of a SwitchRole gives when it accepts a row.
class SwitchRoleAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit SwitchRoleAttached(QObject *parent);

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

signals:
    void valueChanged();

private:
    // Stays invalid until set; SwitchRole::data then skips this filter even when it accepts the
    // row.
    QVariant m_value;
};

// The attached value of the first enabled child filter that accepts the row;
// otherwise the row's `defaultRoleName` value if named, else `defaultValue`.
class SwitchRole : public SingleRole, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QString defaultRoleName READ defaultRoleName WRITE setDefaultRoleName NOTIFY
                   defaultRoleNameChanged)
    Q_PROPERTY(
        QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersQml NOTIFY filtersChanged)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using SingleRole::SingleRole;

    // An empty name means defaultValue is used as the fallback.
    QString defaultRoleName() const { return m_defaultRoleName; }
    void setDefaultRoleName(const QString &defaultRoleName);
    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant &defaultValue);
    // This is the default property, so filters declared inside a SwitchRole element are appended
    // here.
    QQmlListProperty<Filter> filtersQml() { return filtersListProperty(this); }

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

    // Lets QML write SwitchRole.value on a filter; the QML_DECLARE_TYPEINFO at the end declares
    // that this type has attached properties.
    static SwitchRoleAttached *qmlAttachedProperties(QObject *object);

signals:
    void defaultRoleNameChanged();
    void defaultValueChanged();
    void filtersChanged();

protected:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

private:
    // Each hook emits filtersChanged and invalidated. Appending also wires the filter's signals,
    // and removal drops them.
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;

    QString m_defaultRoleName;
    QVariant m_defaultValue;
};

} // namespace qqsfpm

// Needed so that qmlAttachedPropertiesObject<SwitchRole> can find qmlAttachedProperties.
QML_DECLARE_TYPEINFO(qqsfpm::SwitchRole, QML_HAS_ATTACHED_PROPERTIES)
