/*
 * Resolves deployment values. The API base URL and the radio server come from the environment,
 * with compiled defaults. The map tile host and the shared key come from the settings store, with
 * fallbacks. Every call reads its sources again, and nothing is cached.
 */
#include "core/appconfig.h"

#include "core/settingsstore.h"

namespace {

constexpr char DefaultApiBaseUrl[] = "https://api.korrivanto.fr";
// Documentation range: the production relay's address is set at deployment.
constexpr char DefaultRadioServer[] = "192.0.2.52";
constexpr char DefaultApiSecret[] = "rtwm4EEB4AM5QPJ2MQI";

// Parses the override: "relay:6000" gives host "relay" and port 6000. A port of 0, a port above
// 65535 or a port that is not a number keeps the default port, but the host is still cut at the
// colon. A leading colon, as in ":6000", is not split.
QPair<QString, quint16> radioServer()
{
    QString text = qEnvironmentVariable("KORRIVANTO_RADIO_SERVER", DefaultRadioServer).trimmed();
    quint16 port = AppConfig::RadioPort;
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // One colon separates a port from an IPv4 address or host name; more belong to IPv6.
    if (colon > 0 && text.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const uint p = text.mid(colon + 1).toUInt(&ok);
        if (ok && p > 0 && p < 65536)
            port = quint16(p);
        text.truncate(colon);
    }
    return {text, port};
}

} // namespace

QString AppConfig::apiBaseUrl()
{
    QString url = qEnvironmentVariable("KORRIVANTO_API_URL", DefaultApiBaseUrl).trimmed();
    // Strips every trailing slash, so a value ending in "//" loses both.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url;
}

QHostAddress AppConfig::radioServerAddress()
{
    const QString host = radioServer().first;
    // QHostAddress parses only numeric addresses, so localhost is mapped by hand; any other host
    // name gives a null address.
    if (host == QLatin1String("localhost"))
        return QHostAddress(QHostAddress::LocalHost);
    return QHostAddress(host);
}

quint16 AppConfig::radioServerPort()
{
    return radioServer().second;
}

QString AppConfig::mapTileHost()
{
    return SettingsStore::value(SettingsKey::MapTileHost,
                                qEnvironmentVariable("KORRIVANTO_MAP_TILE_HOST"));
}

QString AppConfig::apiSecret()
{
    // The compiled value is the fallback that the store returns when the key has no value.
    return SettingsStore::value(SettingsKey::ApiSecret, QString::fromLatin1(DefaultApiSecret));
}
