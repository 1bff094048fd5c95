/*
 * Declares the regexp filter's pattern, syntax and case-sensitivity properties, each with its own
 * change signal. Each getter reads its value back from the single QRegExp instead of keeping a
 * copy.
 */
#pragma once

#include "filters/rolefilter.h"
#include "qqmlsortfilterproxymodel.h"

#include <QRegExp>

namespace qqsfpm {

// Accepts the rows whose role, as text, contains a match of the pattern.
class RegExpFilter : public RoleFilter
{
    Q_OBJECT
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(qqsfpm::QQmlSortFilterProxyModel::PatternSyntax syntax READ syntax WRITE setSyntax
                   NOTIFY syntaxChanged)
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                   NOTIFY caseSensitivityChanged)

public:
    using RoleFilter::RoleFilter;

    QString pattern() const { return m_regExp.pattern(); }
    void setPattern(const QString &pattern);
    QQmlSortFilterProxyModel::PatternSyntax syntax() const;
    void setSyntax(QQmlSortFilterProxyModel::PatternSyntax syntax);
    Qt::CaseSensitivity caseSensitivity() const { return m_regExp.caseSensitivity(); }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

signals:
    void patternChanged();
    void syntaxChanged();
    void caseSensitivityChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Holds all three settings, so each setter's no-change test compares against the expression
    // itself.
    QRegExp m_regExp;
};

} // namespace qqsfpm
