/*
 * Declares the QML sort/filter proxy model: properties for the built-in filter and sort options,
 * list properties for child filters, sorters and proxy roles through the three container bases,
 * and invokable helpers for row access and index mapping. The role tables are rebuilt together by
 * updateRoleNames. They give the names for views, the lookups by name, and the index-aligned proxy
 * role entries numbered from m_firstProxyRole. sourceData is the single path that filters and
 * sorters use to read either a source role or a proxy role.
 */
#pragma once

#include "filtercontainer.h"
#include "proxyrolecontainer.h"
#include "sortercontainer.h"

#include <QQmlParserStatus>
#include <QRegExp>
#include <QSortFilterProxyModel>
#include <QVector>

namespace qqsfpm {

// A sort/filter proxy for QML: filters, sorters and computed roles are child
// elements evaluated against the source rows. Until the QML component is
// complete it shows every source row in source order.
class QQmlSortFilterProxyModel : public QSortFilterProxyModel,
                                 public QQmlParserStatus,
                                 public FilterContainer,
                                 public SorterContainer,
                                 public ProxyRoleContainer
{
    Q_OBJECT
    Q_INTERFACES(
        QQmlParserStatus qqsfpm::FilterContainer qqsfpm::SorterContainer qqsfpm::ProxyRoleContainer)

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString filterRoleName READ filterRoleName WRITE setFilterRoleName NOTIFY
                   filterRoleNameChanged)
    Q_PROPERTY(
        QString filterPattern READ filterPattern WRITE setFilterPattern NOTIFY filterPatternChanged)
    Q_PROPERTY(PatternSyntax filterPatternSyntax READ filterPatternSyntax WRITE
                   setFilterPatternSyntax NOTIFY filterPatternSyntaxChanged)
    Q_PROPERTY(QVariant filterValue READ filterValue WRITE setFilterValue NOTIFY filterValueChanged)
    Q_PROPERTY(
        QString sortRoleName READ sortRoleName WRITE setSortRoleName NOTIFY sortRoleNameChanged)
    Q_PROPERTY(bool ascendingSortOrder READ ascendingSortOrder WRITE setAscendingSortOrder NOTIFY
                   ascendingSortOrderChanged)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersQml)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Sorter> sorters READ sortersQml)
    Q_PROPERTY(QQmlListProperty<qqsfpm::ProxyRole> proxyRoles READ proxyRolesQml)

public:
    // The syntaxes of the platform's regular expressions, visible to QML.
    enum PatternSyntax {
        // Each value equals its QRegExp counterpart, so applyFilterPattern can cast directly.
        RegExp = QRegExp::RegExp,
        Wildcard = QRegExp::Wildcard,
        FixedString = QRegExp::FixedString,
        RegExp2 = QRegExp::RegExp2,
        WildcardUnix = QRegExp::WildcardUnix,
        W3CXmlSchema11 = QRegExp::W3CXmlSchema11
    };
    Q_ENUM(PatternSyntax)

    explicit QQmlSortFilterProxyModel(QObject *parent = nullptr);

    // The number of top-level proxy rows.
    int count() const;

    QString filterRoleName() const { return m_filterRoleName; }
    void setFilterRoleName(const QString &name);
    QString filterPattern() const { return m_filterPattern; }
    void setFilterPattern(const QString &pattern);
    PatternSyntax filterPatternSyntax() const { return m_filterPatternSyntax; }
    void setFilterPatternSyntax(PatternSyntax syntax);
    QVariant filterValue() const { return m_filterValue; }
    void setFilterValue(const QVariant &value);
    QString sortRoleName() const { return m_sortRoleName; }
    void setSortRoleName(const QString &name);
    bool ascendingSortOrder() const { return m_ascendingSortOrder; }
    void setAscendingSortOrder(bool ascending);

    QQmlListProperty<Filter> filtersQml() { return filtersListProperty(this); }
    QQmlListProperty<Sorter> sortersQml() { return sortersListProperty(this); }
    QQmlListProperty<ProxyRole> proxyRolesQml() { return proxyRolesListProperty(this); }

    void classBegin() override;
    void componentComplete() override;
    bool isComplete() const { return m_completed; }

    void setSourceModel(QAbstractItemModel *sourceModel) override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Returns the table kept by updateRoleNames, proxy role names included, rather than asking the
    // source on each call.
    QHash<int, QByteArray> roleNames() const override { return m_roleNames; }

    // The value of a role (source or proxy role) for a row of the source model.
    // Inline: filters and sorters call it for every row.
    QVariant sourceData(const QModelIndex &sourceIndex, int role) const
    {
        // An invalid index gives an invalid QVariant, so callers need not check the row first.
        if (!sourceIndex.isValid())
            return {};
        if (const ProxyRoleSlot *slot = proxyRoleSlot(role))
            return proxyRoleData(*slot, sourceIndex);
        // Reads from the index's own model, which is the source model, without mapping through
        // this proxy.
        return sourceIndex.model()->data(sourceIndex, role);
    }
    QVariant sourceData(const QModelIndex &sourceIndex, const QString &roleName) const;
    // Changes whenever the role names are rebuilt, so callers can cache role numbers.
    int roleNamesRevision() const { return m_roleNamesRevision; }

    Q_INVOKABLE int roleForName(const QString &roleName) const;
    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE QVariant get(int row, const QString &roleName) const;
    // Overridden only to expose the base mappings to QML as invokable.
    Q_INVOKABLE QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    Q_INVOKABLE int mapToSource(int proxyRow) const;
    Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    Q_INVOKABLE int mapFromSource(int sourceRow) const;

signals:
    void countChanged();
    void filterRoleNameChanged();
    void filterPatternChanged();
    void filterPatternSyntaxChanged();
    void filterValueChanged();
    void sortRoleNameChanged();
    void ascendingSortOrderChanged();

public slots:
    void resetInternalData();
    // These shadow the base class versions and do nothing before completion.
    void invalidateFilter();
    void invalidate();
    void updateRoleNames();
    void updateFilterRole();
    void updateSortRole();
    void updateRoles();
    void initRoles();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QVector<int> &roles = QVector<int>());
    void emitProxyRolesChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;

private:
    // Ties a proxy role number to the role object and one of its names; one ProxyRole can own
    // several numbers.
    struct ProxyRoleSlot
    {
        ProxyRole *role;
        QString name;
    };

    const ProxyRoleSlot *proxyRoleSlot(int role) const
    {
        // Example: with first proxy role 301 and three slots, role 302 is slot 1, while roles 304
        // and 256 give nullptr.
        const int slot = role - m_firstProxyRole;
        return slot >= 0 && slot < m_proxyRoleSlots.size() ? &m_proxyRoleSlots[slot] : nullptr;
    }
    QVariant proxyRoleData(const ProxyRoleSlot &slot, const QModelIndex &sourceIndex) const;

    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
    void onSorterAppended(Sorter *sorter) override;
    void onSorterRemoved(Sorter *sorter) override;
    void onSortersCleared() override;
    void onProxyRoleAppended(ProxyRole *proxyRole) override;
    void onProxyRoleRemoved(ProxyRole *proxyRole) override;
    void onProxyRolesCleared() override;

    void applyFilterPattern();
    void updateSortColumn();
    void onSortersChanged();
    void beginProxyRolesChange();
    void endProxyRolesChange();
    void onSourceRowsInserted();
    int resolvedRole(const QString &name, int fallback) const;

    // Gates filtering, sorting and invalidation; only componentComplete sets it, to true.
    bool m_completed = false;
    QString m_filterRoleName;
    QString m_filterPattern;
    PatternSyntax m_filterPatternSyntax = RegExp;
    QVariant m_filterValue;
    QString m_sortRoleName;
    bool m_ascendingSortOrder = true;

    QHash<int, QByteArray> m_roleNames;
    QHash<QString, int> m_roleForName;
    // The source role count at the last rebuild, which onSourceRowsInserted compares against.
    int m_sourceRoleCount = 0;
    // The lowest proxy role number; every number below it belongs to the source.
    int m_firstProxyRole = 0;
    QVector<ProxyRoleSlot> m_proxyRoleSlots;
    QVector<int> m_proxyRoleNumbers;
    int m_roleNamesRevision = 0;
    // Holds only the connections to the current source, so setSourceModel can drop them before
    // switching.
    QList<QMetaObject::Connection> m_sourceConnections;
};

} // namespace qqsfpm
