/*
 * Runs one pass of the position-reporting loop and provides great-circle geometry helpers. A pass
 * reads the connection state from the front end and the stored position from the settings. It
 * posts a changed position to the API server through the worker's synchronous chain(), then signs
 * it and sends it to the registry. The returned milliseconds tell the endless job how long to
 * pause before the next pass.
 */
#include "core/frontend.h"
#include "core/logging.h"
#include "core/settingsstore.h"
#include "workers/positionreport.h"
#include "workers/threadworker.h"

#include <QtMath>
#include <cmath>

namespace {

// Twice the mean Earth radius of 6371 km, so the haversine factor 2R is already folded in.
constexpr double EarthDiameterMetres = 12742000.0;

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

} // namespace

// The front end stores the position in the settings; this sends it to the API
// server once per change, at most once per interval, and to the taxi registry
// when the driver's taxi is registered there.
int ThreadWorker::positionPass(PositionReport::Sender &registry)
{
    QObject *data = mainData();
    const bool connected = FrontEnd::getProperty(data, Prop::connected).toBool();
    const QVariant frequency = FrontEnd::getProperty(data, Prop::positionUpdateFrequency);
    // While not connected or not logged in, it polls again after RetryMs, 5 s, instead of the
    // driver's interval.
    if (!connected)
        return PositionReport::RetryMs;

    const auto settings = SettingsStore::open();
    const auto text = [&settings](const char *name) {
        return settings->value(key(name), QString()).toString();
    };
    if (text(SettingsKey::Token).isEmpty() || text(SettingsKey::DriverId).isEmpty() ||
        text(SettingsKey::Group).isEmpty())
        return PositionReport::RetryMs;

    FrontEnd::call(mainWindow(), Fn::checkPositionStarted);
    qCDebug(lcWorkers) << "prepare to send position";

    // Reports the interval to the front end each time it is used; a frequency of 30 gives 30000
    // ms.
    const auto intervalWait = [this, &frequency] {
        const int ms = PositionReport::intervalSeconds(frequency) * 1000;
        FrontEnd::call(mainWindow(), Fn::setTimeIntervalPosition, {ms});
        return ms;
    };

    const double latitude = SettingsStore::number(SettingsKey::Latitude);
    const double longitude = SettingsStore::number(SettingsKey::Longitude);
    // (-1, -1) marks a position not yet known; only both coordinates at -1 count.
    if (latitude == -1 && longitude == -1) {
        qCDebug(lcWorkers) << "Position not valid";
        return intervalWait();
    }
    const QString driverId = SettingsStore::value(SettingsKey::DriverId);
    if (driverId.isEmpty())
        return intervalWait();
    // Exact comparison with the last position sent; an unchanged position is checked again after 5
    // s, sooner than any interval, which is at least 10 s, so a move is noticed quickly.
    if (latitude == SettingsStore::number(SettingsKey::LatitudeOld) &&
        longitude == SettingsStore::number(SettingsKey::LongitudeOld)) {
        qCDebug(lcWorkers) << "Position same has before !";
        return PositionReport::RetryMs;
    }

    // The position is recorded as sent before the request, so a failed request is not repeated for
    // the same position.
    SettingsStore::setValues(
        {{key(SettingsKey::LatitudeOld), latitude}, {key(SettingsKey::LongitudeOld), longitude}});
    chain({{key("p"), QStringLiteral("set_position")},
           {key("lat"), latitude},
           {key("long"), longitude},
           {key("driver_id"), driverId}});

    const QString taxi = FrontEnd::getProperty(data, Prop::taxi_id).toString();
    const QString address = FrontEnd::getProperty(data, Prop::api_url).toString();
    const QString operatorKey = FrontEnd::getProperty(data, Prop::api_key).toString();
    // The registry is skipped when any of the three is empty, and the send result is not checked.
    if (!taxi.isEmpty() && !address.isEmpty() && !operatorKey.isEmpty())
        registry.send(address, PositionReport::datagram(PositionReport::now(), taxi, latitude,
                                                        longitude, operatorKey));
    return intervalWait();
}

double ThreadWorker::deg2rad(double deg)
{
    return deg * M_PI / 180.0;
}

double ThreadWorker::rad2deg(double rad)
{
    return rad * 180.0 / M_PI;
}

// Great-circle distance in metres (haversine).
double ThreadWorker::distanceEarth(double lat1d, double lon1d, double lat2d, double lon2d)
{
    const double lat1 = deg2rad(lat1d);
    const double lat2 = deg2rad(lat2d);
    const double u = std::sin((lat2 - lat1) / 2);
    const double v = std::sin((deg2rad(lon2d) - deg2rad(lon1d)) / 2);
    // Example: (0, 0) to (1, 0) gives u = sin(0.5°) ≈ 0.0087265, v = 0, asin(0.0087265) ≈
    // 0.0087266 rad, times 12742000 ≈ 111195 m.
    return EarthDiameterMetres *
           std::asin(std::sqrt(u * u + std::cos(lat1) * std::cos(lat2) * v * v));
}
