import QtQuick 2.15

// Keys of the desktop window. Escape is the page's back key; Ctrl+R reloads
// the page as coming back after a long absence does. (The space bar talks on
// the radio: the native side watches it, since it needs the key's release.)
Item {
    id: keys

    // The main window: its back key and its store.
    property var navigator: null

    // The space bar talks only where the radio tile offers the talk button.
    readonly property bool radioKeyEnabled: navigator !== null && navigator.dataCore.connected === true
                                            && navigator.dataCore.driver_id !== ""
                                            && navigator.dataCore.currentDriver.interface_radio === true
                                            && navigator.dataCore.showRadio === true
                                            && navigator.dataCore.radio_on === true

    Shortcut {
        sequence: "Escape"
        enabled: keys.navigator !== null && keys.navigator.currentPage !== "SplashScreen"
        onActivated: keys.navigator.backKey(false)
    }

    Shortcut {
        sequence: "Ctrl+R"
        enabled: keys.navigator !== null && keys.navigator.dataCore.connected === true
        onActivated: {
            keys.navigator.dataCore.forceStopTalk()
            keys.navigator.dataCore.reloadCurrentPage()
        }
    }
}
