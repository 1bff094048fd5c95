#pragma once

#include <QBasicTimer>
#include <QObject>

class QNetworkReply;

// Guards one reply: when the reply is still running after the time limit it is
// aborted (or closed). The guard is a child of the reply and dies with it.
class ReplyTimeout : public QObject
{
    Q_OBJECT
public:
    enum HandleMethod { Abort = 0, Close = 1 };

    ReplyTimeout(QNetworkReply *reply, int timeoutMs, HandleMethod method = Abort);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    QBasicTimer m_timer;
    HandleMethod m_method;
};
