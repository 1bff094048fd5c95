/*
 * Implements the two ThreadWorker passes that permanent workers repeat, the login refresh and the
 * notification poll, together with the process-wide source of pending notifications. Each pass
 * reads front-end properties, may call front-end functions or chain server requests, and returns
 * the wait in milliseconds before its next run. The wait is PollMs when nothing was attempted and
 * RefreshMs once the token check has passed. installedSource is shared between threads under
 * sourceMutex.
 */
#include "core/frontend.h"
#include "core/logging.h"
#include "core/redact.h"
#include "core/settingsstore.h"
#include "workers/pendingnotifications.h"
#include "workers/threadworker.h"

#include <QJsonObject>
#include <QMutex>
#include <QSysInfo>

namespace {

// The wait used when a pass sends nothing: in the background, logged out, disconnected or without
// a token.
constexpr int PollMs = 5000;
constexpr int RefreshMs = 10000;
constexpr char DeviceOS[] = "desktop";
constexpr char NotificationTitle[] = "Notification reçue !";

QMutex sourceMutex;
std::shared_ptr<PendingNotificationSource> installedSource;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

// Pages on which nobody is signed in, as they should be.
bool isSignedOutPage(const QString &page)
{
    return page == QLatin1String("SplashScreen") || page == QLatin1String("Login") ||
           page == QLatin1String("Client/Map") || page == QLatin1String("Client/CGU");
}

// Going through QVariant keeps strings as they are, turns true into "true" and 0 into "0", and
// makes a missing value empty text.
QString jsonText(const QJsonValue &value)
{
    return value.toVariant().toString();
}

} // namespace

void PendingNotifications::setSource(std::shared_ptr<PendingNotificationSource> source)
{
    QMutexLocker lock(&sourceMutex);
    installedSource = std::move(source);
}

QString PendingNotifications::take()
{
    std::shared_ptr<PendingNotificationSource> source;
    {
        QMutexLocker lock(&sourceMutex);
        // The pointer is copied under the lock, so takePending runs outside it and the source
        // stays alive even if setSource replaces it meanwhile.
        source = installedSource;
    }
    return source ? source->takePending() : QString();
}

// Keeps the login consistent with the page on screen and, while the
// application is in front and signed in, refreshes the driver's or customer's
// data with the device description.
int ThreadWorker::loginRefreshPass()
{
    QObject *data = mainData();
    // In the background neither the login check nor the refresh is done.
    if (!FrontEnd::getProperty(data, Prop::forground).toBool())
        return PollMs;

    const QString page = FrontEnd::getProperty(mainWindow(), Prop::currentPage).toString();
    const bool connected = FrontEnd::getProperty(data, Prop::connected).toBool();
    // The front end counts as signed in if it holds either a driver id or a user id.
    const bool noFrontEndId = FrontEnd::getProperty(data, Prop::driver_id).toString().isEmpty() &&
                              FrontEnd::getProperty(data, Prop::user_id).toString().isEmpty();
    // Signed-out pages never trigger a logout. On any other page, a missing id or a lost
    // connection does.
    if (!isSignedOutPage(page) && (noFrontEndId || !connected)) {
        FrontEnd::call(data, Fn::logoutWithoutRequest);
        return PollMs;
    }
    if (!connected)
        return PollMs;

    const auto settings = SettingsStore::open();
    const auto text = [&settings](const char *name) {
        return settings->value(key(name), QString()).toString();
    };
    // Without a stored token the pass stops before logging anything.
    if (text(SettingsKey::Token).isEmpty())
        return PollMs;

    qCDebug(lcWorkers) << "Send token for notification push...";
    qCDebug(lcWorkers).noquote() << "SESSION: " + key(Redact::Mask);
    const bool canReload = FrontEnd::getProperty(data, Prop::canReload).toBool();
    // When reloading is locked, the pass returns the refresh interval without sending any request.
    if (!canReload)
        return RefreshMs;

    const QVariantMap device = {
        {key("no_verif"), QStringLiteral("true")},
        {key("lat"), SettingsStore::number(SettingsKey::Latitude)},
        {key("long"), SettingsStore::number(SettingsKey::Longitude)},
        {key("appversion"), text(SettingsKey::AppVersion)},
        {key("appname"), applicationName()},
        {key("deviceOS"), key(DeviceOS)},
        {key("deviceSystemVersion"), QSysInfo::productVersion()},
    };
    const QString driverId = text(SettingsKey::DriverId);
    const QString userId = text(SettingsKey::UserId);
    // A driver needs both an id and a group, while a customer needs only a user id. If both are
    // stored, both forms are chained in the same pass.
    if (!driverId.isEmpty() && !text(SettingsKey::Group).isEmpty()) {
        QVariantMap form = device;
        form.insert(key("p"), QStringLiteral("get_dashboard"));
        form.insert(key("driver_id"), driverId);
        chain(form);
    }
    if (!userId.isEmpty()) {
        QVariantMap form = device;
        form.insert(key("p"), QStringLiteral("user"));
        form.insert(key("isuser"), 1);
        form.insert(key("id"), userId);
        chain(form);
    }
    return RefreshMs;
}

// Shows a push notification that arrived while the application ran.
int ThreadWorker::notificationPass()
{
    // A disconnected poll returns before take(), so a pending notification stays with the source.
    if (!FrontEnd::getProperty(mainData(), Prop::connected).toBool())
        return PollMs;
    const QString pending = PendingNotifications::take();
    if (!pending.isEmpty()) {
        const QJsonObject notification = ObjectFromString(pending);
        // Both "aps" and "url" must be present. A missing body or read flag is passed on as empty
        // text.
        if (notification.contains(QLatin1String("aps")) &&
            notification.contains(QLatin1String("url"))) {
            const QJsonValue body = notification.value(QLatin1String("aps"))
                                        .toObject()
                                        .value(QLatin1String("alert"))
                                        .toObject()
                                        .value(QLatin1String("body"));
            FrontEnd::call(mainWindow(), Fn::showNotificationPopup,
                           {QString::fromUtf8(NotificationTitle), jsonText(body),
                            jsonText(notification.value(QLatin1String("url"))),
                            jsonText(notification.value(QLatin1String("read")))});
        }
    }
    return PollMs;
}
