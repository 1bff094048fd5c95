import QtQuick 2.15
import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The window's background work: the position source and the push listener,
// created on demand, and the three periodic timers (update check, side-list
// refresh, radio tick).
Item {
    id: services

    property var store
    property bool isMobile: false
    // True while the driver side list is open.
    property bool driverListShown: false

    function checkPositionStarted() {
        positionLoader.active = true
        if (!positionLoader.item.active)
            positionLoader.item.start()
    }
    function setTimeIntervalPosition(time) {
        positionLoader.active = true
        var source = positionLoader.item
        source.updateInterval = parseInt(time)
        source.update()
        if (!source.active)
            source.start()
    }
    function getToken() { return messagingLoader.item ? messagingLoader.item.getToken() : "" }

    Loader {
        id: positionLoader
        active: false
        sourceComponent: PositionComponent {}
    }

    Loader {
        id: messagingLoader
        active: services.isMobile
        source: services.isMobile ? "qrc:/Elements/Shell/FirebaseListener" : ""
    }

    Timer {
        id: checkForUpdate
        interval: 10000
        repeat: true
        running: !services.isMobile
        onTriggered: {
            cm.openThreadOne(Requests.desktop_vcheck())
            interval = 300000
            restart()
        }
    }

    Timer {
        id: reloadSidebar
        interval: 15000
        repeat: true
        running: true
        onTriggered: {
            var s = services.store
            if (s.connected !== true || s.driver_id === "" || s.group === "")
                return
            if (!services.driverListShown && s.showDriverOnBoard !== true)
                return
            s.driverList.clear()
            cm.openThreadTwo(Requests.get_sidebar(s, true))
        }
    }

    Timer {
        interval: 5000
        repeat: true
        running: true
        onTriggered: {
            var s = services.store
            if (s.connected === true && s.driver_id !== "" && s.group !== "")
                cm.sendTickRadio(s.group)
        }
    }
}
