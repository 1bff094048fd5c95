/*
 * Starts and stops a native busy indicator by sending dispatcher messages. isAnimating records the
 * last request locally, with no answer from the native side, and messages are sent only when that
 * state changes.
 */
#include "qiactivityindicator.h"

#include "qisystemdispatcher.h"

QIActivityIndicator::QIActivityIndicator(QQuickItem *parent) : QQuickItem(parent) {}

void QIActivityIndicator::setStyle(Style style)
{
    // A new style is not sent while the indicator is animating; it takes effect on the next start.
    if (m_style == style)
        return;
    m_style = style;
    emit styleChanged();
}

void QIActivityIndicator::startAnimation()
{
    if (m_isAnimating)
        return;
    // The style is sent as the enum's integer: WhiteLarge 0, White 1, Gray 2.
    QISystemDispatcher::instance()->dispatch(QStringLiteral("activityIndicatorStartAnimation"),
                                             {{QStringLiteral("style"), int(m_style)}});
    m_isAnimating = true;
    emit isAnimatingChanged();
}

void QIActivityIndicator::stopAnimation()
{
    if (!m_isAnimating)
        return;
    // The stop message carries no data.
    QISystemDispatcher::instance()->dispatch(QStringLiteral("activityIndicatorStopAnimation"));
    m_isAnimating = false;
    emit isAnimatingChanged();
}
