#pragma once

#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <functional>

// The message bus between the dialog elements and native code. On a phone
// native handlers show the dialogs and answer with messages of their own; on
// the desktop no handler is registered and elements fall back to widgets.
class QISystemDispatcher : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<bool(const QVariantMap &message)>;

    // One instance, a child of the application object, made again if it was destroyed.
    static QISystemDispatcher *instance();

    void addHandler(const QString &type, Handler handler);

    // Announces the message to every listener (through the event loop), then
    // hands it to the handler for its type: false when there is none.
    Q_INVOKABLE bool dispatch(const QString &type, const QVariantMap &message = QVariantMap());

signals:
    void dispatched(const QString &type, const QVariantMap &message);

private:
    explicit QISystemDispatcher(QObject *parent);

    QHash<QString, Handler> m_handlers;
};

// Follows the dispatcher while a dialog of its owner is open.
class QIDispatchListener
{
public:
    ~QIDispatchListener() { stop(); }

    template<typename Owner, typename Slot> void start(Owner *owner, Slot slot)
    {
        stop();
        m_connection = QObject::connect(QISystemDispatcher::instance(),
                                        &QISystemDispatcher::dispatched, owner, slot);
    }
    void stop() { QObject::disconnect(m_connection); }
    bool isListening() const { return bool(m_connection); }

private:
    QMetaObject::Connection m_connection;
};
