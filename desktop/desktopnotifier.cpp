/*
 * Shows desktop notifications through the freedesktop notification service on the D-Bus session
 * bus or, where that service is neither running nor activatable, through a system tray balloon.
 * The D-Bus notifier sends Notify asynchronously, keeps each server-assigned id with its
 * destination, and maps the server's ActionInvoked signal back to that destination;
 * NotificationClosed forgets the id. The tray notifier keeps only the latest destination.
 */
#include "desktop/desktopnotifier.h"

#include "desktop/desktopids.h"
#include "desktop/desktoplogging.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QIcon>
#include <QSystemTrayIcon>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DefaultAction = QStringLiteral("default");
} // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::system()
{
    // The choice is made once, when the notifier is created; a service that appears later is not
    // used by a tray notifier that already exists.
    if (FreedesktopNotifier::serviceAvailable())
        return std::make_unique<FreedesktopNotifier>();
    qCInfo(lcDesktop) << "no notification service on the session bus: the tray icon shows them";
    return std::make_unique<TrayNotifier>();
}

bool FreedesktopNotifier::serviceAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    if (bus.interface()->isServiceRegistered(Service))
        return true;
    // A service started on first use counts too.
    const QDBusReply<QStringList> activatable =
        bus.interface()->call(QStringLiteral("ListActivatableNames"));
    // ListActivatableNames lists the services the bus can start on demand; a failed call counts as
    // no service.
    return activatable.isValid() && activatable.value().contains(Service);
}

FreedesktopNotifier::FreedesktopNotifier(QObject *parent) : DesktopNotifier(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // The server broadcasts these signals for every program's notifications; the slots filter them
    // by the ids this object recorded.
    bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
    // Servers that read the body as markup need the order's texts escaped.
    QDBusMessage capabilities =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("GetCapabilities"));
    // The answer arrives asynchronously; until it does, m_bodyMarkup stays false and bodies are
    // sent unescaped.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(capabilities), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<QStringList> reply = *w;
        m_bodyMarkup = reply.isValid() && reply.value().contains(QStringLiteral("body-markup"));
        w->deleteLater();
    });
}

void FreedesktopNotifier::show(const QString &title, const QString &body,
                               const QString &destination)
{
    QDBusMessage notify =
        QDBusMessage::createMethodCall(Service, Path, Interface, QStringLiteral("Notify"));
    // In the notification specification, urgency is a byte and 2 means critical, hence the uchar.
    const QVariantMap hints{
        {QStringLiteral("desktop-entry"), QString::fromLatin1(DesktopIds::AppId)},
        {QStringLiteral("urgency"), QVariant::fromValue<uchar>(2)},
        {QStringLiteral("category"), QStringLiteral("im.received")}};
    // Notify's arguments in order: application name, replaces-id 0 for a new notification, icon
    // name, summary, body, actions as key/label pairs, hints, and timeout -1 for the server's
    // default.
    notify << QCoreApplication::applicationName() << uint(0)
           << QString::fromLatin1(DesktopIds::AppId) << title
           << (m_bodyMarkup ? body.toHtmlEscaped() : body)
           << QStringList{DefaultAction, QStringLiteral("Voir")} << hints << int(-1);
    auto *watcher =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(notify), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, destination](QDBusPendingCallWatcher *w) {
                const QDBusPendingReply<uint> reply = *w;
                // The id is known only once this reply arrives; an activation handled before then
                // finds no entry and is ignored.
                if (reply.isValid())
                    m_destinations.insert(reply.value(), destination);
                else
                    qCWarning(lcDesktop).noquote()
                        << "the notification was refused:" << reply.error().message();
                w->deleteLater();
            });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString &action)
{
    // Other programs' notifications come through the same signal.
    const auto found = m_destinations.constFind(id);
    // Only the "default" action of a notification this object showed is reported; other action
    // keys are ignored.
    if (found == m_destinations.constEnd() || action != DefaultAction)
        return;
    emit activated(found.value());
}

void FreedesktopNotifier::onNotificationClosed(uint id, uint)
{
    // Closing, whatever the reason, drops the entry, so the hash does not grow with every
    // notification shown.
    m_destinations.remove(id);
}

TrayNotifier::TrayNotifier(QObject *parent)
    : DesktopNotifier(parent), m_tray(new QSystemTrayIcon(this))
{
    m_tray->setIcon(QIcon(QStringLiteral(":/images/Logo.png")));
    m_tray->setToolTip(QCoreApplication::applicationName());
    // messageClicked does not say which message was clicked, so the destination of the latest one
    // is reported.
    connect(m_tray, &QSystemTrayIcon::messageClicked, this,
            [this] { emit activated(m_lastDestination); });
}

void TrayNotifier::show(const QString &title, const QString &body, const QString &destination)
{
    m_lastDestination = destination;
    // The tray icon appears only once the first message is shown.
    if (!m_tray->isVisible())
        m_tray->show();
    m_tray->showMessage(title, body, QSystemTrayIcon::Information);
}
