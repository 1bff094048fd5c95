/*
 * Each setter writes straight into the single QRegExp and re-filters through invalidate only when
 * that setting actually changes.
 */
#include "filters/regexpfilter.h"

namespace qqsfpm {

void RegExpFilter::setPattern(const QString &pattern)
{
    if (m_regExp.pattern() == pattern)
        return;
    m_regExp.setPattern(pattern);
    emit patternChanged();
    invalidate();
}

QQmlSortFilterProxyModel::PatternSyntax RegExpFilter::syntax() const
{
    // The static_casts keep the numeric value, so each PatternSyntax maps to the QRegExp syntax
    // with the same number.
    return static_cast<QQmlSortFilterProxyModel::PatternSyntax>(m_regExp.patternSyntax());
}

void RegExpFilter::setSyntax(QQmlSortFilterProxyModel::PatternSyntax syntax)
{
    if (this->syntax() == syntax)
        return;
    m_regExp.setPatternSyntax(static_cast<QRegExp::PatternSyntax>(syntax));
    emit syntaxChanged();
    invalidate();
}

void RegExpFilter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_regExp.caseSensitivity() == caseSensitivity)
        return;
    m_regExp.setCaseSensitivity(caseSensitivity);
    emit caseSensitivityChanged();
    invalidate();
}

bool RegExpFilter::filterRow(const QModelIndex &sourceIndex,
                             const QQmlSortFilterProxyModel &proxyModel) const
{
    // indexIn finds a match anywhere in the text, so the pattern an accepts banana; role data that
    // converts to no text is tested as an empty string.
    return m_regExp.indexIn(sourceData(sourceIndex, proxyModel).toString()) != -1;
}

} // namespace qqsfpm
