#include "themes.h"

#include <iterator>

namespace {

// The front end draws white text and white pictures on background_gray and
// dark_gray, black text on white, yellow and the side bar: both palettes keep
// those pairs readable. Night is the design's own palette; day lifts the
// surfaces to a lighter slate, and its accents with them, without letting
// white glyphs fade into them.
const char *const kNames[] = {"white",
                              "background_gray",
                              "dark_gray",
                              "light_gray",
                              "blue",
                              "red",
                              "orange",
                              "green",
                              "yellow",
                              "purple",
                              "gray",
                              "grayhl",
                              "side_bar_background",
                              "side_bar_driverName",
                              "side_bar_standard",
                              "darkButton_text",
                              "darkButton_background"};

const char *const kNight[] = {"#FFFFFF", "#161B23", "#242B37", "#868D9A", "#168FFD", "#F42C53",
                              "#FA7A2C", "#00BA63", "#FDD94E", "#5653D4", "#6D6D6D", "#ACACAD",
                              "#FFFFFF", "#000000", "#FDD94E", "#FFFFFF", "#293840"};

const char *const kDay[] = {"#FFFFFF", "#2A3444", "#3A475B", "#B4BDCA", "#3DA0FF", "#FF4D6D",
                            "#FF8A3D", "#17C77A", "#FDD94E", "#7B78F0", "#8A929E", "#C3C8CF",
                            "#FFFFFF", "#000000", "#FDD94E", "#FFFFFF", "#2E4057"};

static_assert(std::size(kNames) == std::size(kNight) && std::size(kNames) == std::size(kDay),
              "a colour per name");

} // namespace

QJsonObject themeAsset(const QString &theme)
{
    const char *const *colours = theme == QLatin1String("2") ? kDay : kNight;
    QJsonObject asset;
    for (size_t i = 0; i < std::size(kNames); ++i)
        asset.insert(QLatin1String(kNames[i]), QLatin1String(colours[i]));
    return asset;
}
