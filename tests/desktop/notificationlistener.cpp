// A minimal freedesktop notification service for tests: owns
// org.freedesktop.Notifications on the session bus, prints every notification
// it receives as one line "NOTIFY <id> <summary>|<body with \n as \\n>" on
// standard output, and, for a line "invoke <id>" on standard input, emits
// ActionInvoked(id, "default") as a desktop does when the notification is clicked.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSocketNotifier>
#include <QVariantMap>
#include <cstdio>
#include <unistd.h>

// Each public slot becomes a D-Bus method of the interface named in Q_CLASSINFO, because main
// registers the object with ExportAllSlots; the only state is the id counter.
class Notifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    using QObject::QObject;

public slots:
    // Every argument except summary and body is ignored, and each call takes a fresh id from the
    // counter, starting at 1, even when replacesId names an earlier one. For example, a first call
    // with summary "A" and body "x\ny" prints NOTIFY 1 A|x\\ny.
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon,
                const QString &summary, const QString &body, const QStringList &actions,
                const QVariantMap &hints, int timeout)
    {
        Q_UNUSED(appName)
        Q_UNUSED(replacesId)
        Q_UNUSED(appIcon)
        Q_UNUSED(actions)
        Q_UNUSED(hints)
        Q_UNUSED(timeout)
        const uint id = ++m_last;
        QString text = summary + QLatin1Char('|') + body;
        // Escaping newlines keeps each notification on one output line, so a reader can split what
        // it hears on '\n'.
        text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
        std::printf("NOTIFY %u %s\n", id, text.toUtf8().constData());
        // Output to a pipe is block-buffered, so without the flush the parent would not see the
        // line until the buffer fills or the process exits.
        std::fflush(stdout);
        return id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    void CloseNotification(uint) {}
    // QtDBus turns non-const reference parameters into output arguments, so callers get the name,
    // vendor, version and spec version in one reply.
    QString GetServerInformation(QString &vendor, QString &version, QString &spec)
    {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        spec = QStringLiteral("1.2");
        return QStringLiteral("notificationlistener");
    }

private:
    uint m_last = 0;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    Notifications service;
    // If either the object path or the bus name cannot be registered, for instance because another
    // service already owns the name, the process exits with status 1 and never prints READY.
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service,
                            QDBusConnection::ExportAllSlots) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "cannot own org.freedesktop.Notifications\n");
        return 1;
    }
    // READY tells the parent that the name is owned, so notifications sent after it will reach
    // this process.
    std::printf("READY\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[128];
        // A null return means end of input or an error, as when the parent closes the write
        // channel; quitting ends the event loop. A line longer than 127 characters is read in
        // several pieces.
        if (!std::fgets(line, sizeof line, stdin)) {
            app.quit();
            return;
        }
        uint id = 0;
        // Lines that do not start with "invoke " followed by a number are ignored. The signal is
        // sent from the service's object path with the uint id and the action key "default", with
        // no destination set.
        if (std::sscanf(line, "invoke %u", &id) == 1) {
            QDBusMessage signal = QDBusMessage::createSignal(
                QStringLiteral("/org/freedesktop/Notifications"),
                QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
            signal << id << QStringLiteral("default");
            bus.send(signal);
        }
    });
    return app.exec();
}

#include "notificationlistener.moc"
