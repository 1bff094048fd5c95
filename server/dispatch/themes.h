#pragma once

#include <QJsonObject>
#include <QString>

// The seventeen colours the login answer carries as "theme_asset" for the
// driver's theme: "1" (night, the default) or "2" (day).
QJsonObject themeAsset(const QString &theme);
