import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import "qrc:/js/Format.js" as Format

// An order's route on a map, with its distance and duration and the buttons
// that move it on or hand guidance to a navigation app.
Rectangle {
    id: mapView

    property Item screen
    readonly property var order: screen.currentOrder
    readonly property bool loaded: order !== null && order !== undefined && Logic.text(order.order_id) !== ""
    property real distance: 0
    property real travelTime: 0

    color: StyleDalven.background_gray

    function update() {
        distance = 0
        travelTime = 0
        if (mapLoader.item)
            mapLoader.item.update()
    }

    Loader {
        id: mapLoader
        objectName: "orderMap"
        anchors.fill: parent
        active: mapView.loaded && mapView.visible
        sourceComponent: OrderRouteMap {
            originLat: mapView.screen.routeOriginLat
            originLon: mapView.screen.routeOriginLon
            destLat: mapView.screen.routeDestLat
            destLon: mapView.screen.routeDestLon
            Component.onCompleted: update()
            onRouteReady: {
                mapView.distance = distance
                mapView.travelTime = travelTime
            }
        }
    }

    // On a disc: a map is light, and the yellow chevron alone would vanish in it.
    Rectangle {
        x: 12 * StyleDalven.scale
        y: 12 * StyleDalven.scale
        width: 36 * StyleDalven.scale
        height: width
        radius: width / 2
        color: StyleDalven.background_gray
        opacity: 0.85
    }
    Image {
        objectName: "mapBack"
        x: 15 * StyleDalven.scale
        y: 15 * StyleDalven.scale
        width: 30 * StyleDalven.scale
        height: width
        source: "qrc:/images/chevron-left-yellow.png"
        asynchronous: true
        Accessible.role: Accessible.Button
        Accessible.name: "Retour"
        MouseArea { anchors.fill: parent; onClicked: mapView.screen.gotToOrderDetail() }
    }

    Rectangle {
        id: info
        objectName: "mapInfo"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12 * StyleDalven.scale
        width: 200 * StyleDalven.scale
        height: state === "extended" ? infoColumn.implicitHeight + 50 * StyleDalven.scale : 40 * StyleDalven.scale
        radius: 8 * StyleDalven.scale
        color: StyleDalven.white
        state: "normal"
        states: [ State { name: "normal" }, State { name: "extended" } ]
        clip: true
        Behavior on height { NumberAnimation { duration: StyleDalven.shortDuration } }
        Image {
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 8 * StyleDalven.scale
            width: 24 * StyleDalven.scale
            height: width
            source: info.state === "extended" ? "qrc:/images/less-icon-black.png" : "qrc:/images/more-icon-black.png"
            asynchronous: true
        }
        MouseArea {
            anchors.fill: parent
            onClicked: info.state = info.state === "extended" ? "normal" : "extended"
        }
        Column {
            id: infoColumn
            x: 10 * StyleDalven.scale
            y: 40 * StyleDalven.scale
            width: parent.width - 20 * StyleDalven.scale
            Text { text: Math.round(mapView.distance / 1000) + " Km"; font: StyleDalven.fontText }
            Text { text: Format.formatDuration(Math.round(mapView.travelTime)); font: StyleDalven.fontText }
            Text {
                width: parent.width
                text: "Vers : " + (mapView.loaded ? mapView.screen.routeDestination : "")
                font: StyleDalven.fontText
                wrapMode: Text.Wrap
            }
        }
    }

    OrderButtons {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16 * StyleDalven.scale
        screen: mapView.screen
        order: mapView.order
        inMap: true
    }
}
