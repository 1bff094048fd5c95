/*
 * Aborts or closes a network reply that is still running when the guard's timer fires, and stops
 * the timer so that it acts at most once; the guard is parented to the reply and deletes itself
 * once the reply finishes.
 */
#include "api/replytimeout.h"

#include <QNetworkReply>
#include <QTimerEvent>

ReplyTimeout::ReplyTimeout(QNetworkReply *reply, int timeoutMs, HandleMethod method)
    : QObject(reply), m_method(method)
{
    if (reply && reply->isRunning()) {
        m_timer.start(timeoutMs, this);
        connect(reply, &QNetworkReply::finished, this, &QObject::deleteLater);
    }
}

void ReplyTimeout::timerEvent(QTimerEvent *event)
{
    if (!m_timer.isActive() || event->timerId() != m_timer.timerId())
        return;
    auto *reply = static_cast<QNetworkReply *>(parent());
    if (reply->isRunning()) {
        if (m_method == Close)
            reply->close();
        else
            reply->abort();
    }
    m_timer.stop();
}
