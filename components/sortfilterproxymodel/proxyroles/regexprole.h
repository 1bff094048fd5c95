#pragma once

#include "proxyroles/proxyrole.h"

#include <QRegularExpression>

namespace qqsfpm {

// One role per named capture group of the pattern, holding that group's
// capture in the row's role; invalid when the pattern does not match.
class RegExpRole : public ProxyRole
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                   NOTIFY caseSensitivityChanged)

public:
    using ProxyRole::ProxyRole;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);
    QString pattern() const { return m_regularExpression.pattern(); }
    void setPattern(const QString &pattern);
    Qt::CaseSensitivity caseSensitivity() const;
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

    QStringList names() override;

signals:
    void roleNameChanged();
    void patternChanged();
    void caseSensitivityChanged();

protected:
    QVariant data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                  const QString &name) override;

private:
    QString m_roleName;
    QRegularExpression m_regularExpression;
};

} // namespace qqsfpm
