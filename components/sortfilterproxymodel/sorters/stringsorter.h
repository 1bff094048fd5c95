/*
 * Declares the collator-backed sorter. Case sensitivity, punctuation handling, locale and numeric
 * mode are QML properties stored in the collator itself, so the getters read them back from it and
 * the setters check against it before changing it. The role name and the role lookup come from
 * RoleSorter.
 */
#pragma once

#include "sorters/rolesorter.h"

#include <QCollator>

namespace qqsfpm {

// Orders rows by one role as text through a locale-aware collator.
class StringSorter : public RoleSorter
{
    Q_OBJECT
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                   NOTIFY caseSensitivityChanged)
    Q_PROPERTY(bool ignorePunctation READ ignorePunctation WRITE setIgnorePunctation NOTIFY
                   ignorePunctationChanged)
    Q_PROPERTY(QVariant locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool numericMode READ numericMode WRITE setNumericMode NOTIFY numericModeChanged)

public:
    explicit StringSorter(QObject *parent = nullptr);

    Qt::CaseSensitivity caseSensitivity() const { return m_collator.caseSensitivity(); }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    bool ignorePunctation() const { return m_collator.ignorePunctuation(); }
    void setIgnorePunctation(bool ignore);
    // A QML locale object or a locale name such as "fr_FR".
    QVariant locale() const { return QVariant::fromValue(m_collator.locale()); }
    // Accepts a locale or a name, but locale() always returns a locale value, never the name that
    // was passed.
    void setLocale(const QVariant &locale);
    bool numericMode() const { return m_collator.numericMode(); }
    void setNumericMode(bool numericMode);

signals:
    void caseSensitivityChanged();
    void ignorePunctationChanged();
    void localeChanged();
    void numericModeChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Holds the only copy of the four settings; the sorter keeps no fields of its own for them.
    QCollator m_collator;
};

} // namespace qqsfpm
