pragma Singleton
import QtQuick 2.15

// Stands in for the style singleton while the tree has none: the store's
// tests only need its colours, zoom and the two setters.
QtObject {
    property real scale: 1
    property real fontScale: 1
    property int theme: 1
    property real currentZoom: 1

    property color white: "#FFFFFF"
    property color background_gray: "#161B23"
    property color dark_gray: "#242B37"
    property color light_gray: "#868D9A"
    property color blue: "#168ffd"
    property color red: "#F42C53"
    property color orange: "#FA7A2C"
    property color green: "#00ba63"
    property color yellow: "#FDD94E"
    property color purple: "#5653D4"
    property color gray: "#6D6D6D"
    property color grayhl: "#ACACAD"
    property color side_bar_background: "#FFFFFF"
    property color side_bar_driverName: "#000000"
    property color side_bar_standard: "#FDD94E"
    property color darkButton_text: "#FFFFFF"
    property color darkButton_background: "#293840"

    function setThemeAndZoom(ptheme, pzoom) {
        theme = ptheme;
        currentZoom = pzoom;
        fontScale = pzoom;
    }

    function setThemeColor(pwhite, pbackground_gray, pdark_gray, plight_gray, pblue, pred, porange, pgreen,
                           pyellow, ppurple, pgray, pgrayhl, pside_bar_background, pside_bar_driverName,
                           pside_bar_standard, pdarkButton_text, pdarkButton_background) {
        white = pwhite; background_gray = pbackground_gray; dark_gray = pdark_gray; light_gray = plight_gray;
        blue = pblue; red = pred; orange = porange; green = pgreen; yellow = pyellow; purple = ppurple;
        gray = pgray; grayhl = pgrayhl; side_bar_background = pside_bar_background;
        side_bar_driverName = pside_bar_driverName; side_bar_standard = pside_bar_standard;
        darkButton_text = pdarkButton_text; darkButton_background = pdarkButton_background;
    }
}
