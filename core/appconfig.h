#pragma once

#include "korrivantoversion.h"

#include <QHostAddress>
#include <QString>

// Deployment values. Each has one home here; development and tests override the
// servers' addresses through the environment, never through the command line
// (any argument starts the service mode).
namespace AppConfig {

inline constexpr char AppVersion[] = KORRIVANTO_VERSION;
inline constexpr char OrganisationName[] = "Korrivanto";
inline constexpr quint16 RadioPort = 5240;

// The API server's base URL, without a trailing slash. KORRIVANTO_API_URL overrides it.
QString apiBaseUrl();

// The radio server. KORRIVANTO_RADIO_SERVER overrides it as "address" or "address:port".
QHostAddress radioServerAddress();
quint16 radioServerPort();

// The shared key sent with every API request; kept in the settings key "api_secret".
QString apiSecret();

// Where map tiles come from: the settings key "map_tile_host" when set, else
// KORRIVANTO_MAP_TILE_HOST, else "" (the public OpenStreetMap servers).
// "none" draws markers and routes on a blank map and fetches no tile at all.
QString mapTileHost();

} // namespace AppConfig
