/*
 * Implements the dispatcher: a lazily created instance, a table from message type to handler, and
 * a dispatch that notifies listeners later and calls the handler now.
 */
#include "qisystemdispatcher.h"

#include <QCoreApplication>
#include <QPointer>

QISystemDispatcher::QISystemDispatcher(QObject *parent) : QObject(parent) {}

QISystemDispatcher *QISystemDispatcher::instance()
{
    static QPointer<QISystemDispatcher> dispatcher;
    if (!dispatcher)
        dispatcher = new QISystemDispatcher(QCoreApplication::instance());
    return dispatcher;
}

void QISystemDispatcher::addHandler(const QString &type, Handler handler)
{
    // insert replaces any earlier handler for the same type.
    m_handlers.insert(type, std::move(handler));
}

bool QISystemDispatcher::dispatch(const QString &type, const QVariantMap &message)
{
    // The lambda holds its own copies of type and message; listeners see them only after dispatch
    // returns and the handler has run.
    QMetaObject::invokeMethod(
        this, [this, type, message] { emit dispatched(type, message); }, Qt::QueuedConnection);
    const auto handler = m_handlers.constFind(type);
    return handler != m_handlers.cend() && (*handler)(message);
}
