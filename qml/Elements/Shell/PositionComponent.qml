import QtQuick 2.15
import QtPositioning 5.15
import "qrc:/js/Events.js" as Events

// The device's position, passed to the store and to the position reports.
PositionSource {
    id: source
    updateInterval: 1000
    active: false

    onPositionChanged: {
        var c = position.coordinate
        var lat = c.latitude
        var lon = c.longitude
        if (isNaN(lat) || isNaN(lon))
            return
        var store = main.dataCore
        if (lat !== store.currentLatitude || lon !== store.currentLongitude) {
            store.currentLatitude = lat
            store.currentLongitude = lon
            store.emitEvent(Events.ReloadPosition)
        }
        cm.consoleLog("position changed " + lat + " / " + lon)
        cm.sendPing(lat, lon)
    }
}
