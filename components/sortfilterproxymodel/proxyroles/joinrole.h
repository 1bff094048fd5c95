/*
 * Declares the join role's two properties, the ordered role names and the separator, each with its
 * own change signal.
 */
#pragma once

#include "proxyroles/singlerole.h"

namespace qqsfpm {

// The values of several roles as text, joined by a separator.
class JoinRole : public SingleRole
{
    Q_OBJECT
    Q_PROPERTY(QStringList roleNames READ roleNames WRITE setRoleNames NOTIFY roleNamesChanged)
    Q_PROPERTY(QString separator READ separator WRITE setSeparator NOTIFY separatorChanged)

public:
    using SingleRole::SingleRole;

    QStringList roleNames() const { return m_roleNames; }
    void setRoleNames(const QStringList &roleNames);
    QString separator() const { return m_separator; }
    void setSeparator(const QString &separator);

signals:
    void roleNamesChanged();
    void separatorChanged();

protected:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

private:
    // The order here is the order of the joined pieces.
    QStringList m_roleNames;
    // Defaults to a single space; with no role names the result is an empty string.
    QString m_separator = QStringLiteral(" ");
};

} // namespace qqsfpm
