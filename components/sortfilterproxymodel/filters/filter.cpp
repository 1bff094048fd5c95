#include "filters/filter.h"

namespace qqsfpm {

Filter::Filter(QObject *parent) : QObject(parent) {}

void Filter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged();
    emit invalidated();
}

void Filter::setInverted(bool inverted)
{
    if (m_inverted == inverted)
        return;
    m_inverted = inverted;
    emit invertedChanged();
    invalidate();
}

void Filter::proxyModelCompleted(const QQmlSortFilterProxyModel &) {}

// A change that a disabled filter cannot show needs no re-filtering.
void Filter::invalidate()
{
    if (m_enabled)
        emit invalidated();
}

} // namespace qqsfpm
