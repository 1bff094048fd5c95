import QtQuick 2.15
import Style 1.0
import Elements.Controls 1.0
import "qrc:/js/Requests.js" as Requests
import "qrc:/js/Format.js" as Format

// The route between two points on a map card. The map is created the first
// time the card opens. Without a routing service the card stays readable: the
// markers show and the distance line says the route is unavailable.
ModalCard {
    id: root

    property real originLat: 0
    property real originLon: 0
    property real destLat: 0
    property real destLon: 0
    property bool showDriver: false
    property string imageDriver: ""
    property string routeText: ""
    property bool routeFailed: false
    property alias reloadMapPopup: reloadMapPopup
    // A routing service that never answers must not leave "Calcul…" up for ever.
    property alias routeTimeout: routeTimeout
    property bool mapWanted: false

    function show(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, pimageDriver) {
        setPositions(origin_lat, origin_lon, dest_lat, dest_lon, showdriver, pimageDriver)
        reloadMapPopup.timerorderid = order_id === undefined ? "" : String(order_id)
        mapWanted = true
        state = "show"
        updateRoute()
        if (reload === true || reload === "true")
            reloadMapPopup.restart()
    }

    function reloadDriverPosition(origin_lat, origin_lon, dest_lat, dest_lon, reload, order_id, showdriver, pimageDriver) {
        setPositions(origin_lat, origin_lon, dest_lat, dest_lon, showdriver, pimageDriver)
        updateRoute()
        if (reload === true || reload === "true")
            reloadMapPopup.restart()
    }

    function hide() {
        reloadMapPopup.stop()
        routeTimeout.stop()
        state = "hidden"
    }

    function setPositions(origin_lat, origin_lon, dest_lat, dest_lon, showdriver, pimageDriver) {
        originLat = parseFloat(origin_lat) || 0
        originLon = parseFloat(origin_lon) || 0
        destLat = parseFloat(dest_lat) || 0
        destLon = parseFloat(dest_lon) || 0
        showDriver = showdriver === true || showdriver === "true"
        imageDriver = pimageDriver === undefined || pimageDriver === null ? "" : String(pimageDriver)
    }

    function updateRoute() {
        routeFailed = false
        routeText = "Calcul de l'itinéraire..."
        routeTimeout.restart()
        if (mapLoader.item)
            mapLoader.item.update()
    }

    function routeReady(distanceMeters, seconds) {
        routeTimeout.stop()
        routeFailed = false
        routeText = Math.round(distanceMeters / 1000) + " Km " + Format.formatDuration(seconds)
    }

    function routeUnavailable() {
        routeTimeout.stop()
        routeFailed = true
        routeText = "Itinéraire indisponible"
    }

    Timer {
        id: routeTimeout
        interval: 20000
        onTriggered: root.routeUnavailable()
    }

    Timer {
        id: reloadMapPopup
        property string timerorderid: ""
        interval: 15000
        onTriggered: {
            var store = main.dataCore
            cm.openThreadOne(Requests.get_prevu(store, timerorderid, "fillToOpenMapClientReload"))
        }
    }

    card.objectName: "routeCard"
    card.width: root.width - 30 * StyleDalven.scale
    card.height: root.height * 0.7

    Loader {
        id: mapLoader
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        anchors.margins: 10 * StyleDalven.scale
        active: root.mapWanted
        // Loaded by name so that the map module loads with the first card.
        source: "qrc:/Elements/Maps/RouteMap"
        onLoaded: {
            var map = item
            var followed = ["originLat", "originLon", "destLat", "destLon", "showDriver", "imageDriver"]
            followed.forEach(function (name) { map[name] = Qt.binding(function () { return root[name] }) })
            item.zoomLevel = 11
            item.showUser = true
            item.marksOnRoute = false
            item.routeReady.connect(root.routeReady)
            item.routeUnavailable.connect(root.routeUnavailable)
            item.update()
        }
    }

    Column {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10 * StyleDalven.scale
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 20 * StyleDalven.scale
        spacing: 8 * StyleDalven.scale
        Text {
            objectName: "routeText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: root.routeText
            color: root.routeFailed ? StyleDalven.gray : "black"
            font: StyleDalven.fontTextMedium
        }
        KorrivantoButton {
            objectName: "routeClose"
            width: parent.width
            text: "Fermer"
            onClicked: root.hide()
        }
    }
}
