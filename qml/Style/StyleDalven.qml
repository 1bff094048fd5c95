pragma Singleton
import QtQuick 2.15
import QtQuick.Window 2.15

// The look of the front end: colours, fonts and the size factors every page
// multiplies its sizes by. Colours are replaced by the server's theme at login.
QtObject {
    id: mainStyle

    property real scale: 1
    property real fontScale: 1
    property int theme: 1
    property real currentZoom: 1
    property real shortDuration: 200
    property real smallDuration: 250
    property real topMargin: 30 * scale
    property real bottomMargin: 0
    // The size of the main window, which sets it. On the desktop the ratios
    // follow it: the window is the phone the pages are drawn for, and the
    // screen says nothing about how much room they get.
    property size viewSize: Qt.size(0, 0)
    onViewSizeChanged: refreshRatios()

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

    // Each font exists twice: sized by fontScale, and the _base variant that
    // ignores the user's zoom.
    function makeFont(baseSize, weight, zoomed, extra) {
        var size = baseSize * fontScale / (zoomed ? 1 : currentZoom)
        var f = { family: "Poppins", pointSize: Math.max(1, size), weight: weight }
        for (var key in extra)
            f[key] = extra[key]
        return Qt.font(f)
    }

    readonly property font fontHeadingBIGBIGBIG: makeFont(72, Font.DemiBold, true, { capitalization: Font.AllUppercase })
    readonly property font fontHeadingUpperCase: makeFont(26, Font.DemiBold, true, { capitalization: Font.AllUppercase })
    readonly property font fontHeading: makeFont(26, Font.DemiBold, true, {})
    readonly property font fontHeading22: makeFont(22, Font.DemiBold, true, {})
    readonly property font fontHeading22bold: makeFont(26, Font.Bold, true, { underline: true })
    readonly property font fontText19Medium: makeFont(19, Font.Medium, true, {})
    readonly property font fontTextMedium: makeFont(16, Font.Medium, true, {})
    readonly property font fontTextUnderline: makeFont(14, Font.Medium, true, { underline: true })
    readonly property font fontText: makeFont(14, Font.Medium, true, {})
    readonly property font fontTextSmallBold: makeFont(13, Font.Bold, true, {})
    readonly property font fontTextSmall: makeFont(12, Font.Normal, true, {})
    readonly property font fontButtonText: makeFont(16, Font.Black, true, { capitalization: Font.AllUppercase })

    readonly property font fontHeadingBIGBIGBIG_base: makeFont(72, Font.DemiBold, false, { capitalization: Font.AllUppercase })
    readonly property font fontHeadingUpperCase_base: makeFont(26, Font.DemiBold, false, { capitalization: Font.AllUppercase })
    readonly property font fontHeading_base: makeFont(26, Font.DemiBold, false, {})
    readonly property font fontHeading22_base: makeFont(22, Font.DemiBold, false, {})
    readonly property font fontHeading22bold_base: makeFont(26, Font.Bold, false, { underline: true })
    readonly property font fontText19Medium_base: makeFont(19, Font.Medium, false, {})
    readonly property font fontTextMedium_base: makeFont(16, Font.Medium, false, {})
    readonly property font fontTextUnderline_base: makeFont(14, Font.Medium, false, { underline: true })
    readonly property font fontText_base: makeFont(14, Font.Medium, false, {})
    readonly property font fontTextSmallBold_base: makeFont(13, Font.Bold, false, {})
    readonly property font fontTextSmall_base: makeFont(12, Font.Normal, false, {})
    readonly property font fontButtonText_base: makeFont(16, Font.Black, false, { capitalization: Font.AllUppercase })

    function isMobile() {
        return Qt.platform.os === "android" || Qt.platform.os === "ios"
    }

    // Screen diagonal in inches (pixelDensity is in pixels per millimetre).
    function diagonalInches(width, height, pixelDensity) {
        if (!(pixelDensity > 0))
            return 0
        var w = width / pixelDensity
        var h = height / pixelDensity
        return Math.sqrt(w * w + h * h) / 25.4
    }

    // Sizes are designed for a 414-point-wide phone; tablets and desktops
    // (more than 7 inches) get half of that.
    function ratioFor(width, height, pixelDensity) {
        var ratio = Math.min(width, height) / 414
        if (diagonalInches(width, height, pixelDensity) > 7)
            ratio = ratio / 2
        return ratio
    }

    function fontRatioFor(width, height, pixelDensity, os, zoom) {
        if (!(pixelDensity > 0))
            return 1
        var r = Math.min(width, height) * 6.41 / (414 * pixelDensity)
        if (diagonalInches(width, height, pixelDensity) > 7)
            return (os === "ios" || os === "android") ? r / 2 : r / 4
        return r * zoom
    }

    // The design's phone, 414 by 736 points: a desktop window shows the
    // largest such frame that fits in it, so nothing is laid out wider or
    // taller than the window.
    readonly property real designWidth: 414
    readonly property real designHeight: 736

    function windowRatioFor(width, height) {
        return Math.min(width / designWidth, height / designHeight)
    }

    // Fonts keep the desktop's proportion to sizes (a quarter of the phone
    // formula over a halved ratio) and, as on a phone, follow the zoom.
    function windowFontRatioFor(width, height, pixelDensity, zoom) {
        if (!(pixelDensity > 0))
            return 1
        return windowRatioFor(width, height) * 6.41 / (2 * pixelDensity) * zoom
    }

    function followsWindow() {
        return !isMobile() && viewSize.width > 0 && viewSize.height > 0
    }

    function getRatio() {
        var r = followsWindow() ? windowRatioFor(viewSize.width, viewSize.height)
                                : ratioFor(Screen.width, Screen.height, Screen.pixelDensity)
        return r > 0 ? r : 1
    }

    function getFontRatio() {
        var r = followsWindow()
                ? windowFontRatioFor(viewSize.width, viewSize.height, Screen.pixelDensity, currentZoom)
                : fontRatioFor(Screen.width, Screen.height, Screen.pixelDensity, Qt.platform.os, currentZoom)
        return r > 0 ? r : 1
    }

    function refreshRatios() {
        scale = getRatio()
        fontScale = getFontRatio()
        applyIphoneXMargins()
    }

    function isIphoneX() {
        if (Qt.platform.os !== "ios")
            return false
        return (Screen.width === 375 && Screen.height === 812)
                || (Screen.width === 414 && Screen.height === 896)
    }

    function applyIphoneXMargins() {
        if (isIphoneX()) {
            topMargin = 44 * scale
            bottomMargin = 10 * scale
        }
    }

    function setThemeAndZoom(ptheme, pzoom) {
        theme = ptheme
        currentZoom = pzoom
        fontScale = getFontRatio()
        applyIphoneXMargins()
    }

    readonly property var themeColorNames: ["white", "background_gray", "dark_gray", "light_gray", "blue", "red", "orange", "green", "yellow", "purple", "gray", "grayhl", "side_bar_background", "side_bar_driverName", "side_bar_standard", "darkButton_text", "darkButton_background"]

    // Replaces the seventeen colours in the order above. A colour the server
    // leaves out keeps its current value rather than turning the screen black.
    function setThemeColor(pwhite, pbackground_gray, pdark_gray, plight_gray, pblue, pred, porange, pgreen, pyellow, ppurple, pgray, pgrayhl, pside_bar_background, pside_bar_driverName, pside_bar_standard, pdarkButton_text, pdarkButton_background) {
        for (var i = 0; i < themeColorNames.length && i < arguments.length; ++i) {
            var value = arguments[i]
            if (value !== undefined && value !== null && value !== "")
                mainStyle[themeColorNames[i]] = value
        }
    }

    Component.onCompleted: refreshRatios()
}
