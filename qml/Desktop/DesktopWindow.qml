import QtQuick 2.15
import QtQuick.Window 2.15

// The desktop window's size, place and title. The size and place are saved
// in the settings (window_x, window_y, window_width, window_height) while the
// window moves and when it closes, and given back at the next start; a saved
// place that no screen shows any more, or a size under the minimum, is
// dropped for the default.
Item {
    id: desktopWindow

    property Window window: null
    property var store: null
    property int defaultWidth: 0
    property int defaultHeight: 0
    property int minimumWidth: 0
    property int minimumHeight: 0

    readonly property string driverName: store && store.driver_id !== "" && store.currentDriver
                                         ? (String(store.currentDriver.driver_firstname) + " "
                                            + String(store.currentDriver.driver_lastname)).trim()
                                         : ""
    readonly property string title: driverName !== "" ? "Korrivanto — " + driverName : "Korrivanto"

    // The window's first geometry: read from the settings until the first
    // frame, then frozen, so that nothing moves the window back later.
    property var frozen: null
    readonly property var restored: frozen !== null ? frozen
                                                    : read(defaultWidth, defaultHeight, minimumWidth, minimumHeight)
    readonly property bool started: frozen !== null

    function settingNumber(key) {
        var value = parseInt(cm.getSetting(key, ""), 10)
        return isNaN(value) ? undefined : value
    }

    // True when the window's top left corner and a good part of its title bar
    // lie on a screen.
    function screenShows(x, y) {
        var screens = Qt.application.screens
        for (var i = 0; i < screens.length; ++i) {
            var s = screens[i]
            if (x >= s.virtualX && y >= s.virtualY && x + 100 <= s.virtualX + s.width
                    && y + 40 <= s.virtualY + s.height)
                return true
        }
        return false
    }

    function read(defaultWidth, defaultHeight, minimumWidth, minimumHeight) {
        var width = settingNumber("window_width")
        var height = settingNumber("window_height")
        var x = settingNumber("window_x")
        var y = settingNumber("window_y")
        var sized = width !== undefined && height !== undefined
                    && width >= minimumWidth && height >= minimumHeight
        var placed = x !== undefined && y !== undefined && screenShows(x, y)
        var w = sized ? width : Math.max(defaultWidth, minimumWidth)
        var h = sized ? height : Math.max(defaultHeight, minimumHeight)
        var primary = Qt.application.screens.length > 0 ? Qt.application.screens[0] : null
        return {
            width: w,
            height: h,
            x: placed ? x : (primary ? primary.virtualX + Math.max(0, (primary.width - w) / 2) : 0),
            y: placed ? y : (primary ? primary.virtualY + Math.max(0, (primary.height - h) / 2) : 0)
        }
    }

    function save() {
        if (!window || window.visibility !== Window.Windowed)
            return // a maximised or minimised window keeps its last normal geometry
        cm.setSetting("window_x", String(window.x))
        cm.setSetting("window_y", String(window.y))
        cm.setSetting("window_width", String(window.width))
        cm.setSetting("window_height", String(window.height))
    }

    Timer {
        id: saveLater
        interval: 800
        onTriggered: desktopWindow.save()
    }

    Connections {
        target: desktopWindow.started ? desktopWindow.window : null
        function onXChanged() { saveLater.restart() }
        function onYChanged() { saveLater.restart() }
        function onWidthChanged() { saveLater.restart() }
        function onHeightChanged() { saveLater.restart() }
        function onClosing() {
            saveLater.stop()
            desktopWindow.save()
        }
    }

    Connections {
        target: desktopWindow.started ? null : desktopWindow.window
        function onFrameSwapped() {
            desktopWindow.frozen = desktopWindow.read(desktopWindow.defaultWidth, desktopWindow.defaultHeight,
                                                      desktopWindow.minimumWidth, desktopWindow.minimumHeight)
        }
    }
}
