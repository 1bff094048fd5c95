/*
 * Keeps the ordered list of sorters behind a QML list property and tells the owner through the
 * onSorter hooks after each append, removal or clear. The list's static callbacks recover the
 * container from the list's data pointer. A destroyed child is dropped through the same removal
 * hook.
 */
#include "sortercontainer.h"

#include "sorters/sorter.h"

namespace qqsfpm {

SorterContainer::~SorterContainer() = default;

void SorterContainer::appendSorter(Sorter *item)
{
    m_sorters.append(item);
    onSorterAppended(item);
}

void SorterContainer::removeSorter(Sorter *item)
{
    // removeOne returns false for a sorter not in the list, so the hook runs only on a real
    // removal.
    if (m_sorters.removeOne(item))
        onSorterRemoved(item);
}

void SorterContainer::clearSorters()
{
    m_sorters.clear();
    onSortersCleared();
}

QQmlListProperty<Sorter> SorterContainer::sortersListProperty(QObject *owner)
{
    // The container is stored as the list's data and the owner QObject as its object; each
    // callback casts data back.
    return QQmlListProperty<Sorter>(owner, this, &SorterContainer::appendTo,
                                    &SorterContainer::countOf, &SorterContainer::itemAt,
                                    &SorterContainer::clearAll);
}

// A child that a script destroys leaves the list as if it had been removed.
void SorterContainer::appendTo(QQmlListProperty<Sorter> *list, Sorter *item)
{
    // Null items are ignored.
    if (!item)
        return;
    auto *container = static_cast<SorterContainer *>(list->data);
    container->appendSorter(item);
    // The owner is the connection context, so the lambda goes away with the owner; removeOne skips
    // a sorter that was already removed.
    QObject::connect(item, &QObject::destroyed, list->object, [container, item] {
        if (container->m_sorters.removeOne(item))
            container->onSorterRemoved(item);
    });
}

int SorterContainer::countOf(QQmlListProperty<Sorter> *list)
{
    return static_cast<SorterContainer *>(list->data)->m_sorters.count();
}

Sorter *SorterContainer::itemAt(QQmlListProperty<Sorter> *list, int index)
{
    // value returns nullptr for an out-of-range index.
    return static_cast<SorterContainer *>(list->data)->m_sorters.value(index);
}

// The children stay alive: their signals must no longer reach the owner.
void SorterContainer::clearAll(QQmlListProperty<Sorter> *list)
{
    auto *container = static_cast<SorterContainer *>(list->data);
    for (Sorter *item : qAsConst(container->m_sorters))
        QObject::disconnect(item, nullptr, list->object, nullptr);
    container->clearSorters();
}

} // namespace qqsfpm
