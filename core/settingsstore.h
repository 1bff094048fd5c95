#pragma once

#include <QSettings>
#include <QString>
#include <QVariantMap>
#include <memory>

// The keys of config.ini, in one place.
namespace SettingsKey {
inline constexpr char AppVersion[] = "app_version";
inline constexpr char Token[] = "token";
inline constexpr char DriverId[] = "driver_id";
inline constexpr char UserId[] = "user_id";
inline constexpr char Group[] = "group";
inline constexpr char Latitude[] = "latitude";
inline constexpr char Longitude[] = "longitude";
inline constexpr char LatitudeOld[] = "latitudeold";
inline constexpr char LongitudeOld[] = "longitudeold";
inline constexpr char RadioOn[] = "radio_on";
inline constexpr char TokenPush[] = "tokenpush";
inline constexpr char Tuto[] = "tuto";
inline constexpr char DashboardListData[] = "dashboardListData";
inline constexpr char TessaBT[] = "tessaBT";
inline constexpr char ApiSecret[] = "api_secret";
inline constexpr char TrustedCertificates[] = "trusted_certificates";
inline constexpr char SmartVitaleLogin[] = "smartvitale_login";
inline constexpr char SmartVitalePassword[] = "smartvitale_password";
inline constexpr char MapTileHost[] = "map_tile_host";
} // namespace SettingsKey

// The per-user settings file. Every access opens the file anew and every write
// is flushed before returning, so threads see each other's writes at once; no
// settings object outlives one operation. The file holds the session token, so
// it is kept readable by its owner only.
namespace SettingsStore {

QString filePath();

// A fresh settings object on the file, for several reads or writes that belong
// together. Call flush() after writing.
std::unique_ptr<QSettings> open();
void flush(QSettings &settings);

QString value(const char *key, const QString &defaultValue = QString());
QString value(const QString &key, const QString &defaultValue = QString());
// Positions are stored as numbers; an absent or unreadable value reads as -1.
double number(const char *key, double defaultValue = -1);

void setValue(const QString &key, const QVariant &value);
// Writes all entries on one settings object and flushes once.
void setValues(const QVariantMap &values);

} // namespace SettingsStore
