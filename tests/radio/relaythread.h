#pragma once

// The relay on a thread of its own, as a separate server would be: what it
// does never waits for the radios' event loop, nor theirs for it.

#include "radiorelay.h"

#include <QThread>

struct RelayThread
{
    RelayThread()
    {
        thread.start();
        context.moveToThread(&thread);
        QMetaObject::invokeMethod(
            &context,
            [this] {
                relay = new RadioRelay;
                relay->listen(QHostAddress(QHostAddress::LocalHost), 0);
                port = relay->port();
            },
            Qt::BlockingQueuedConnection);
    }
    ~RelayThread()
    {
        QMetaObject::invokeMethod(
            &context, [this] { delete relay; }, Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }
    // Runs `f` on the relay's thread and waits for it.
    template<typename F> void call(F f)
    {
        QMetaObject::invokeMethod(&context, f, Qt::BlockingQueuedConnection);
    }

    QThread thread;
    QObject context;
    RadioRelay *relay = nullptr;
    quint16 port = 0;
};
