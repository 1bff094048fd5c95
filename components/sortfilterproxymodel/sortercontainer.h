#pragma once

#include <QList>
#include <QQmlListProperty>

namespace qqsfpm {

class Sorter;

// Holds an ordered list of sorters exposed to QML as the list property "sorters".
// The owner learns of every change through the three hooks.
class SorterContainer
{
public:
    virtual ~SorterContainer();

    QList<Sorter *> sorters() const { return m_sorters; }
    void appendSorter(Sorter *item);
    void removeSorter(Sorter *item);
    void clearSorters();

    QQmlListProperty<Sorter> sortersListProperty(QObject *owner);

protected:
    QList<Sorter *> m_sorters;

private:
    virtual void onSorterAppended(Sorter *item) = 0;
    virtual void onSorterRemoved(Sorter *item) = 0;
    virtual void onSortersCleared() = 0;

    static void appendTo(QQmlListProperty<Sorter> *list, Sorter *item);
    static int countOf(QQmlListProperty<Sorter> *list);
    static Sorter *itemAt(QQmlListProperty<Sorter> *list, int index);
    static void clearAll(QQmlListProperty<Sorter> *list);
};

} // namespace qqsfpm

#define SorterContainer_iid "fr.velmirk.SortFilterProxyModel.SorterContainer"
Q_DECLARE_INTERFACE(qqsfpm::SorterContainer, SorterContainer_iid)
