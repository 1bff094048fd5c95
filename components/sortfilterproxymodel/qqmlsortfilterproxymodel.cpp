/*
 * Implements a QSortFilterProxyModel driven from QML. Filtering checks filterValue, then the base
 * class pattern, then every child filter; sorting uses sortRoleName, then enabled sorters, then
 * source row order. Role names are rebuilt from the source's roles plus proxy role names numbered
 * above them, and data and sourceData send proxy role numbers to the ProxyRole that owns them.
 * Nothing filters or sorts until componentComplete sets m_completed, and it forwards completion to
 * every child before the first real pass. Container hooks connect child signals so that any child
 * change re-filters, re-sorts or resets the model.
 */
#include "qqmlsortfilterproxymodel.h"

#include "filters/filter.h"
#include "proxyroles/proxyrole.h"
#include "sorters/sorter.h"
#include "variantcompare.h"

#include <algorithm>
#include <climits>

namespace qqsfpm {

QQmlSortFilterProxyModel::QQmlSortFilterProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    // The base class re-filters and re-sorts as source data changes, so no explicit call is needed
    // to keep the view current.
    setDynamicSortFilter(true);
    // count is rowCount, so every change of the row set must notify it.
    connect(this, &QAbstractItemModel::rowsInserted, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &QQmlSortFilterProxyModel::countChanged);
    connect(this, &QAbstractItemModel::layoutChanged, this,
            &QQmlSortFilterProxyModel::countChanged);
    // After a reset, the filter and sort role numbers are looked up again from the rebuilt names.
    connect(this, &QAbstractItemModel::modelReset, this, &QQmlSortFilterProxyModel::updateRoles);
}

int QQmlSortFilterProxyModel::count() const
{
    return rowCount();
}

void QQmlSortFilterProxyModel::setFilterRoleName(const QString &name)
{
    if (m_filterRoleName == name)
        return;
    m_filterRoleName = name;
    // An unknown name leaves the base class's filter role unchanged.
    updateFilterRole();
    emit filterRoleNameChanged();
}

void QQmlSortFilterProxyModel::setFilterPattern(const QString &pattern)
{
    if (m_filterPattern == pattern)
        return;
    m_filterPattern = pattern;
    applyFilterPattern();
    emit filterPatternChanged();
}

void QQmlSortFilterProxyModel::setFilterPatternSyntax(PatternSyntax syntax)
{
    if (m_filterPatternSyntax == syntax)
        return;
    m_filterPatternSyntax = syntax;
    applyFilterPattern();
    emit filterPatternSyntaxChanged();
}

void QQmlSortFilterProxyModel::applyFilterPattern()
{
    // The enum values equal QRegExp's, so the cast keeps the syntax. Setting a new regexp makes
    // the base class re-filter.
    setFilterRegExp(QRegExp(m_filterPattern, filterCaseSensitivity(),
                            static_cast<QRegExp::PatternSyntax>(m_filterPatternSyntax)));
}

void QQmlSortFilterProxyModel::setFilterValue(const QVariant &value)
{
    if (m_filterValue == value && m_filterValue.isValid() == value.isValid())
        return;
    m_filterValue = value;
    // This is this class's invalidateFilter, which does nothing before completion.
    invalidateFilter();
    emit filterValueChanged();
}

void QQmlSortFilterProxyModel::setSortRoleName(const QString &name)
{
    if (m_sortRoleName == name)
        return;
    m_sortRoleName = name;
    // The role is resolved before invalidating so the new pass sorts by it; updateSortColumn then
    // turns sorting on or off depending on whether a name is set.
    updateSortRole();
    invalidate();
    updateSortColumn();
    emit sortRoleNameChanged();
}

void QQmlSortFilterProxyModel::setAscendingSortOrder(bool ascending)
{
    if (m_ascendingSortOrder == ascending)
        return;
    m_ascendingSortOrder = ascending;
    // lessThan reads m_ascendingSortOrder itself instead of the base sort order, so a full
    // invalidate is what applies the new direction.
    invalidate();
    emit ascendingSortOrderChanged();
}

void QQmlSortFilterProxyModel::classBegin() {}

void QQmlSortFilterProxyModel::componentComplete()
{
    // Set first, so that the invalidate below and the filterAcceptsRow and lessThan overrides
    // actually take effect.
    m_completed = true;
    // Children learn of completion before the first real filter and sort pass, which runs below.
    for (Filter *filter : qAsConst(m_filters))
        filter->proxyModelCompleted(*this);
    for (Sorter *sorter : qAsConst(m_sorters))
        sorter->proxyModelCompleted(*this);
    for (ProxyRole *proxyRole : qAsConst(m_proxyRoles))
        proxyRole->proxyModelCompleted(*this);
    invalidate();
    updateSortColumn();
}

// Rows keep source order when nothing orders them: the base class then skips
// sorting altogether, which saves a comparison pass on every change.
void QQmlSortFilterProxyModel::updateSortColumn()
{
    if (!m_completed)
        return;
    // Example: an empty sortRoleName and a single disabled sorter give -1, and sort(-1) restores
    // source order.
    const bool ordered = !m_sortRoleName.isEmpty() ||
                         std::any_of(m_sorters.cbegin(), m_sorters.cend(),
                                     [](const Sorter *sorter) { return sorter->enabled(); });
    const int column = ordered ? 0 : -1;
    if (sortColumn() != column)
        sort(column);
}

void QQmlSortFilterProxyModel::setSourceModel(QAbstractItemModel *model)
{
    // Connections to the previous source are dropped so that its signals no longer reach this
    // proxy.
    for (const QMetaObject::Connection &connection : qAsConst(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    // Before the base class sees the new rows, so that roles that a list
    // model gains with its first rows are known when they are filtered.
    if (model)
        m_sourceConnections.append(connect(model, &QAbstractItemModel::rowsInserted, this,
                                           &QQmlSortFilterProxyModel::onSourceRowsInserted));
    // The base class resets the model here; resetInternalData rebuilds the role names during that
    // reset.
    QSortFilterProxyModel::setSourceModel(model);
    // Connected after the base class has set up its own handling, so onDataChanged maps rows the
    // proxy has already updated.
    if (model)
        m_sourceConnections.append(connect(model, &QAbstractItemModel::dataChanged, this,
                                           &QQmlSortFilterProxyModel::onDataChanged));
}

void QQmlSortFilterProxyModel::onSourceRowsInserted()
{
    // Only a change in the number of source roles triggers a rebuild; an equal count is taken to
    // mean the same names.
    if (sourceModel()->roleNames().size() == m_sourceRoleCount)
        return;
    updateRoleNames();
    // The base class may not re-filter in the middle of an insertion.
    QMetaObject::invokeMethod(this, &QQmlSortFilterProxyModel::updateRoles, Qt::QueuedConnection);
}

QVariant QQmlSortFilterProxyModel::proxyRoleData(const ProxyRoleSlot &slot,
                                                 const QModelIndex &sourceIndex) const
{
    return slot.role->roleData(sourceIndex, *this, slot.name);
}

QVariant QQmlSortFilterProxyModel::data(const QModelIndex &index, int role) const
{
    // Proxy role numbers go to their ProxyRole with the mapped source index; every other role goes
    // to the base class.
    if (const ProxyRoleSlot *slot = proxyRoleSlot(role))
        return slot->role->roleData(QSortFilterProxyModel::mapToSource(index), *this, slot->name);
    return QSortFilterProxyModel::data(index, role);
}

QVariant QQmlSortFilterProxyModel::sourceData(const QModelIndex &sourceIndex,
                                              const QString &roleName) const
{
    const int role = roleForName(roleName);
    // Returns an invalid QVariant for a name unknown to the current role table.
    return role < 0 ? QVariant() : sourceData(sourceIndex, role);
}

// The role of a name, or the fallback while the base class still holds
// another one (roles that a list model gains with its first rows).
int QQmlSortFilterProxyModel::resolvedRole(const QString &name, int fallback) const
{
    const int role = roleForName(name);
    return role < 0 ? fallback : role;
}

int QQmlSortFilterProxyModel::roleForName(const QString &roleName) const
{
    return m_roleForName.value(roleName, -1);
}

QVariantMap QQmlSortFilterProxyModel::get(int row) const
{
    // index gives an invalid index for an out-of-range row, so the result is an empty map.
    const QModelIndex proxyIndex = index(row, 0);
    if (!proxyIndex.isValid())
        return {};
    QVariantMap values;
    // The map covers proxy roles too, each keyed by its name.
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it)
        values.insert(QString::fromUtf8(it.value()), data(proxyIndex, it.key()));
    return values;
}

QVariant QQmlSortFilterProxyModel::get(int row, const QString &roleName) const
{
    const QModelIndex proxyIndex = index(row, 0);
    const int role = roleForName(roleName);
    if (!proxyIndex.isValid() || role < 0)
        return {};
    return data(proxyIndex, role);
}

QModelIndex QQmlSortFilterProxyModel::mapToSource(const QModelIndex &proxyIndex) const
{
    return QSortFilterProxyModel::mapToSource(proxyIndex);
}

int QQmlSortFilterProxyModel::mapToSource(int proxyRow) const
{
    // Returns -1 when no proxy row exists at that position.
    const QModelIndex sourceIndex = mapToSource(index(proxyRow, 0));
    return sourceIndex.isValid() ? sourceIndex.row() : -1;
}

QModelIndex QQmlSortFilterProxyModel::mapFromSource(const QModelIndex &sourceIndex) const
{
    return QSortFilterProxyModel::mapFromSource(sourceIndex);
}

int QQmlSortFilterProxyModel::mapFromSource(int sourceRow) const
{
    if (!sourceModel())
        return -1;
    // A source row that is filtered out or out of range maps to -1.
    const QModelIndex proxyIndex = mapFromSource(sourceModel()->index(sourceRow, 0));
    return proxyIndex.isValid() ? proxyIndex.row() : -1;
}

void QQmlSortFilterProxyModel::resetInternalData()
{
    // This runs inside each model reset, so the role names are current before views read them
    // after the reset.
    QSortFilterProxyModel::resetInternalData();
    updateRoleNames();
}

void QQmlSortFilterProxyModel::invalidateFilter()
{
    if (m_completed)
        QSortFilterProxyModel::invalidateFilter();
}

void QQmlSortFilterProxyModel::invalidate()
{
    if (m_completed)
        QSortFilterProxyModel::invalidate();
}

// Source roles first, then the names of every proxy role in list order,
// numbered above the highest source role.
void QQmlSortFilterProxyModel::updateRoleNames()
{
    // Bumped first so that every role number cached against roleNamesRevision, as RoleLookup does,
    // is looked up again.
    ++m_roleNamesRevision;
    m_roleNames.clear();
    m_roleForName.clear();
    m_proxyRoleSlots.clear();
    m_proxyRoleNumbers.clear();
    // Without a source model all tables stay empty and proxy roles get no numbers.
    m_sourceRoleCount = 0;
    if (!sourceModel())
        return;
    m_roleNames = sourceModel()->roleNames();
    m_sourceRoleCount = m_roleNames.size();
    int nextRole = Qt::UserRole + 1;
    if (!m_roleNames.isEmpty()) {
        const QList<int> sourceRoles = m_roleNames.keys();
        // Example: source roles 257 and 300 make 301 the first proxy role; with no source roles
        // numbering starts at Qt::UserRole + 1.
        nextRole = *std::max_element(sourceRoles.cbegin(), sourceRoles.cend()) + 1;
    }
    m_firstProxyRole = nextRole;
    // m_proxyRoleSlots and m_proxyRoleNumbers stay index-aligned: slot i holds role
    // m_firstProxyRole + i.
    for (ProxyRole *proxyRole : qAsConst(m_proxyRoles)) {
        const QStringList names = proxyRole->names();
        for (const QString &name : names) {
            m_roleNames.insert(nextRole, name.toUtf8());
            m_proxyRoleSlots.append({proxyRole, name});
            m_proxyRoleNumbers.append(nextRole);
            ++nextRole;
        }
    }
    // Example: source "name" at 257 and proxy "name" at 301 map "name" to 301 in either hash
    // order, since keys at or above m_firstProxyRole always overwrite.
    for (auto it = m_roleNames.cbegin(); it != m_roleNames.cend(); ++it) {
        const QString name = QString::fromUtf8(it.value());
        const int known = m_roleForName.value(name, -1);
        // A proxy role hides a source role of the same name.
        if (known < 0 || it.key() >= m_firstProxyRole)
            m_roleForName.insert(name, it.key());
    }
}

void QQmlSortFilterProxyModel::updateFilterRole()
{
    // An unknown name keeps the previous filter role; filterAcceptsRow's resolvedRole then falls
    // back to it.
    const int role = roleForName(m_filterRoleName);
    if (role >= 0)
        setFilterRole(role);
}

void QQmlSortFilterProxyModel::updateSortRole()
{
    const int role = roleForName(m_sortRoleName);
    if (role >= 0)
        setSortRole(role);
}

void QQmlSortFilterProxyModel::updateRoles()
{
    updateFilterRole();
    updateSortRole();
}

void QQmlSortFilterProxyModel::initRoles()
{
    updateRoleNames();
    updateRoles();
}

// Proxy roles derive from the source roles: a change of the source data is a
// change of them too, on the rows that the proxy shows.
void QQmlSortFilterProxyModel::onDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QVector<int> &roles)
{
    // With no proxy roles, or an invalid range, there is nothing to forward.
    if (m_proxyRoleNumbers.isEmpty() || !topLeft.isValid() || !bottomRight.isValid())
        return;
    // A source change whose roles are exactly the proxy role numbers, in any order, is not
    // forwarded again.
    if (!roles.isEmpty() && roles.size() == m_proxyRoleNumbers.size() &&
        std::is_permutation(roles.cbegin(), roles.cend(), m_proxyRoleNumbers.cbegin()))
        return;
    int first = INT_MAX;
    int last = -1;
    QModelIndex proxyParent;
    // Collects the lowest and highest proxy rows that the changed source rows map to, skipping
    // rows that are filtered out. Example: source rows 3 to 5 mapping to proxy rows 7, none and 2
    // give first 2 and last 7.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const QModelIndex proxyIndex =
            mapFromSource(sourceModel()->index(row, 0, topLeft.parent()));
        if (!proxyIndex.isValid())
            continue;
        first = std::min(first, proxyIndex.row());
        last = std::max(last, proxyIndex.row());
        proxyParent = proxyIndex.parent();
    }
    // The emitted range spans every proxy row between first and last and names only the proxy
    // roles; the base class forwards the source roles itself.
    if (last >= 0)
        emit dataChanged(index(first, 0, proxyParent),
                         index(last, columnCount(proxyParent) - 1, proxyParent),
                         m_proxyRoleNumbers);
}

void QQmlSortFilterProxyModel::emitProxyRolesChanged()
{
    // Proxy role values may decide filtering and order, so both are redone before views are told
    // that every row changed.
    invalidate();
    const int rows = rowCount();
    if (rows > 0 && !m_proxyRoleNumbers.isEmpty())
        emit dataChanged(index(0, 0), index(rows - 1, columnCount() - 1), m_proxyRoleNumbers);
}

bool QQmlSortFilterProxyModel::filterAcceptsRow(int sourceRow,
                                                const QModelIndex &sourceParent) const
{
    // Before completion every row passes.
    if (!m_completed)
        return true;
    const QModelIndex sourceIndex = sourceModel()->index(sourceRow, 0, sourceParent);
    // The value comes from the role named by filterRoleName, or from the base filter role while
    // that name is unknown. A row is dropped unless variantsEqual matches it to filterValue.
    if (m_filterValue.isValid() &&
        !variantsEqual(sourceData(sourceIndex, resolvedRole(m_filterRoleName, filterRole())),
                       m_filterValue))
        return false;
    // The base class pattern check runs only when a pattern is set.
    if (!m_filterPattern.isEmpty() &&
        !QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent))
        return false;
    // Every child filter must accept the row; with no filters all_of yields true.
    return std::all_of(m_filters.cbegin(), m_filters.cend(), [&](const Filter *filter) {
        return filter->filterAcceptsRow(sourceIndex, *this);
    });
}

bool QQmlSortFilterProxyModel::lessThan(const QModelIndex &sourceLeft,
                                        const QModelIndex &sourceRight) const
{
    if (m_completed) {
        if (!m_sortRoleName.isEmpty()) {
            int order = 0;
            const int role = resolvedRole(m_sortRoleName, sortRole());
            // If the name resolves to a role other than the base sortRole, or to a proxy role the
            // base class cannot read, values are compared through sourceData. Otherwise the base
            // lessThan is asked both ways to get a three-way result.
            if (role != sortRole() || proxyRoleSlot(role)) {
                order =
                    compareVariants(sourceData(sourceLeft, role), sourceData(sourceRight, role));
            } else if (QSortFilterProxyModel::lessThan(sourceLeft, sourceRight)) {
                order = -1;
            } else if (QSortFilterProxyModel::lessThan(sourceRight, sourceLeft)) {
                order = 1;
            }
            // Equal values fall through to the sorters; the ascending flag applies only to this
            // comparison.
            if (order != 0)
                return m_ascendingSortOrder ? order < 0 : order > 0;
        }
        for (const Sorter *sorter : m_sorters) {
            if (!sorter->enabled())
                continue;
            const int order = sorter->compareRows(sourceLeft, sourceRight, *this);
            // Each sorter's own result decides the order, and the first nonzero one wins.
            if (order != 0)
                return order < 0;
        }
    }
    // The final tie-break by source row keeps rows that compare equal in source order.
    return sourceLeft.row() < sourceRight.row();
}

void QQmlSortFilterProxyModel::onFilterAppended(Filter *filter)
{
    connect(filter, &Filter::invalidated, this, &QQmlSortFilterProxyModel::invalidateFilter);
    // A filter added after completion gets completion right away, because componentComplete has
    // already run.
    if (m_completed)
        filter->proxyModelCompleted(*this);
    invalidateFilter();
}

void QQmlSortFilterProxyModel::onFilterRemoved(Filter *filter)
{
    disconnect(filter, &Filter::invalidated, this, &QQmlSortFilterProxyModel::invalidateFilter);
    invalidateFilter();
}

void QQmlSortFilterProxyModel::onFiltersCleared()
{
    invalidateFilter();
}

void QQmlSortFilterProxyModel::onSorterAppended(Sorter *sorter)
{
    connect(sorter, &Sorter::invalidated, this, &QQmlSortFilterProxyModel::onSortersChanged);
    if (m_completed)
        sorter->proxyModelCompleted(*this);
    onSortersChanged();
}

void QQmlSortFilterProxyModel::onSorterRemoved(Sorter *sorter)
{
    disconnect(sorter, &Sorter::invalidated, this, &QQmlSortFilterProxyModel::onSortersChanged);
    onSortersChanged();
}

void QQmlSortFilterProxyModel::onSortersCleared()
{
    onSortersChanged();
}

void QQmlSortFilterProxyModel::onSortersChanged()
{
    invalidate();
    updateSortColumn();
}

void QQmlSortFilterProxyModel::onProxyRoleAppended(ProxyRole *proxyRole)
{
    // The reset brackets the whole change, so resetInternalData rebuilds the role names with the
    // new role included.
    beginProxyRolesChange();
    connect(proxyRole, &ProxyRole::invalidated, this,
            &QQmlSortFilterProxyModel::emitProxyRolesChanged);
    // A role that changes its names does so inside a reset of this model.
    connect(proxyRole, &ProxyRole::namesAboutToBeChanged, this,
            &QQmlSortFilterProxyModel::beginProxyRolesChange);
    connect(proxyRole, &ProxyRole::namesChanged, this,
            &QQmlSortFilterProxyModel::endProxyRolesChange);
    if (m_completed)
        proxyRole->proxyModelCompleted(*this);
    endProxyRolesChange();
}

void QQmlSortFilterProxyModel::onProxyRoleRemoved(ProxyRole *proxyRole)
{
    beginProxyRolesChange();
    // Drops every connection from the role, including its three name and invalidation signals.
    disconnect(proxyRole, nullptr, this, nullptr);
    endProxyRolesChange();
}

void QQmlSortFilterProxyModel::onProxyRolesCleared()
{
    beginProxyRolesChange();
    endProxyRolesChange();
}

void QQmlSortFilterProxyModel::beginProxyRolesChange()
{
    beginResetModel();
}

// The reset rebuilds the role names; filters and sorters may read the roles.
void QQmlSortFilterProxyModel::endProxyRolesChange()
{
    endResetModel();
    // The reset alone does not re-filter or re-sort; invalidate does.
    invalidate();
}

} // namespace qqsfpm
