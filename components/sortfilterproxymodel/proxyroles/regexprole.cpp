/*
 * Exposes the named groups of a regular expression as roles, matched against the text of another
 * role. Changing the pattern changes the role names, so it is bracketed by namesAboutToBeChanged
 * and namesChanged; the other settings only emit invalidated.
 */
#include "proxyroles/regexprole.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

void RegExpRole::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    emit roleNameChanged();
    emit invalidated();
}

void RegExpRole::setPattern(const QString &pattern)
{
    if (m_regularExpression.pattern() == pattern)
        return;
    emit namesAboutToBeChanged();
    m_regularExpression.setPattern(pattern);
    emit patternChanged();
    emit namesChanged();
}

Qt::CaseSensitivity RegExpRole::caseSensitivity() const
{
    return m_regularExpression.patternOptions() & QRegularExpression::CaseInsensitiveOption
               ? Qt::CaseInsensitive
               : Qt::CaseSensitive;
}

void RegExpRole::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (this->caseSensitivity() == caseSensitivity)
        return;
    // XOR flips only the case-insensitive bit and keeps the other options; the early return above
    // ensures the flip lands on the requested value.
    m_regularExpression.setPatternOptions(m_regularExpression.patternOptions() ^
                                          QRegularExpression::CaseInsensitiveOption);
    emit caseSensitivityChanged();
    emit invalidated();
}

QStringList RegExpRole::names()
{
    // Example: (?<year>\d+)-(\d+) gives an empty name, year and another empty name, leaving only
    // year.
    QStringList names = m_regularExpression.namedCaptureGroups();
    names.removeAll(QString()); // the whole match and unnamed groups
    return names;
}

QVariant RegExpRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &name)
{
    const QString text = proxyModel.sourceData(sourceIndex, m_roleName).toString();
    // The text is matched again for each requested name.
    const QRegularExpressionMatch match = m_regularExpression.match(text);
    if (!match.hasMatch())
        return {};
    return match.captured(name);
}

} // namespace qqsfpm
