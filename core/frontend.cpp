/*
 * Calls a front-end function by name through Qt's meta-object system. The method is matched by
 * name and argument count only, and each argument is passed as a QVariant. A call from another
 * thread blocks until the call is done. Only a method declared to return QVariant yields a value;
 * any other call returns an invalid variant.
 */
#include "core/frontend.h"

#include "core/logging.h"

#include <QMetaMethod>
#include <QThread>
#include <array>

namespace {

QMetaMethod findMethod(const QMetaObject *meta, const char *name, int argc)
{
    // Searches from the last method down, so a method declared in the most derived class wins over
    // a same-named one in its bases.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod m = meta->method(i);
        if (m.parameterCount() == argc && m.name() == name)
            return m;
    }
    return {};
}

} // namespace

QVariant FrontEnd::call(QObject *target, const char *function, const QVariantList &args)
{
    if (!target) {
        qCWarning(lcCore) << "front-end call without a target:" << function;
        return {};
    }
    if (args.size() > MaxArguments) {
        qCWarning(lcCore) << "front-end call with too many arguments:" << function;
        return {};
    }
    const QMetaMethod method = findMethod(target->metaObject(), function, args.size());
    if (!method.isValid()) {
        qCWarning(lcCore).nospace()
            << "front-end call: no function " << function << " with " << args.size()
            << " argument(s) on " << target->metaObject()->className();
        return {};
    }

    // A blocking queued call from the target's own thread would deadlock, so that thread calls
    // directly.
    const Qt::ConnectionType type = QThread::currentThread() == target->thread()
                                        ? Qt::DirectConnection
                                        : Qt::BlockingQueuedConnection;
    // Unused slots stay as default arguments with no name, which invoke ignores, so one call
    // covers zero to ten arguments.
    std::array<QGenericArgument, MaxArguments> a{};
    for (int i = 0; i < args.size(); ++i)
        a[size_t(i)] = Q_ARG(QVariant, args.at(i));

    QVariant result;
    // Any other return type leaves result invalid, even when the call runs.
    if (method.returnType() == QMetaType::QVariant) {
        method.invoke(target, type, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2], a[3], a[4],
                      a[5], a[6], a[7], a[8], a[9]);
    } else {
        method.invoke(target, type, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    }
    return result;
}
