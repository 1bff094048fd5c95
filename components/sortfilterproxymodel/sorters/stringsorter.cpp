/*
 * Compares a role's values as strings with a QCollator. Each setter changes the collator, then
 * emits its signal and asks for a re-sort, but only when the value really changes. compare turns
 * the collator's result into -1, 0 or 1.
 */
#include "sorters/stringsorter.h"

#include "qqmlsortfilterproxymodel.h"

namespace qqsfpm {

StringSorter::StringSorter(QObject *parent) : RoleSorter(parent)
{
    // Set explicitly, so the sorter starts case sensitive whatever the collator's default is.
    m_collator.setCaseSensitivity(Qt::CaseSensitive);
}

void StringSorter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_collator.caseSensitivity() == caseSensitivity)
        return;
    m_collator.setCaseSensitivity(caseSensitivity);
    emit caseSensitivityChanged();
    invalidate();
}

void StringSorter::setIgnorePunctation(bool ignore)
{
    if (m_collator.ignorePunctuation() == ignore)
        return;
    m_collator.setIgnorePunctuation(ignore);
    emit ignorePunctationChanged();
    invalidate();
}

void StringSorter::setLocale(const QVariant &locale)
{
    // A locale value is used as it is; anything else goes through its string form as a locale
    // name, so "fr_FR" gives French.
    const QLocale value =
        locale.canConvert<QLocale>() ? locale.value<QLocale>() : QLocale(locale.toString());
    // Equal locales return early, so setting the same name twice re-sorts only once.
    if (m_collator.locale() == value)
        return;
    m_collator.setLocale(value);
    emit localeChanged();
    invalidate();
}

void StringSorter::setNumericMode(bool numericMode)
{
    if (m_collator.numericMode() == numericMode)
        return;
    m_collator.setNumericMode(numericMode);
    emit numericModeChanged();
    invalidate();
}

int StringSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = this->role(proxyModel);
    if (role < 0)
        return 0;
    // Values that are not text are compared by their toString form; with numeric mode on, "item2"
    // comes before "item10".
    const int order = m_collator.compare(proxyModel.sourceData(sourceLeft, role).toString(),
                                         proxyModel.sourceData(sourceRight, role).toString());
    // Clamps the collator's result: 7 gives 1, -3 gives -1, and 0 stays 0.
    return (order > 0) - (order < 0);
}

} // namespace qqsfpm
