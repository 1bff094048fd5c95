import QtQuick 2.15
import "OrderLogic.js" as Logic
import Style 1.0
import Elements.Maps 1.0
import "qrc:/js/Format.js" as Format

// An order's route on a map, with its distance and duration and the buttons
// that move it on or hand guidance to a navigation app. Distance and
// duration stay blank until a route is known (routing may be off).
Rectangle {
    id: mapView

    property var order
    property var store
    property bool loading: false
    property real originLat: 0
    property real originLon: 0
    property real destLat: 0
    property real destLon: 0
    property string destination: ""
    readonly property bool loaded: order !== null && order !== undefined && Logic.text(order.order_id) !== ""
    property real distance: 0
    property real travelTime: 0
    property bool routeKnown: false

    // "detail" (the back arrow) or a button's name (see OrderButtons).
    signal action(string name)

    color: StyleDalven.background_gray

    function update() {
        distance = 0
        travelTime = 0
        routeKnown = false
        if (mapLoader.item)
            mapLoader.item.update()
    }

    Loader {
        id: mapLoader
        objectName: "orderMap"
        anchors.fill: parent
        active: mapView.loaded && mapView.visible
        sourceComponent: RouteMap {
            originLat: mapView.originLat
            originLon: mapView.originLon
            destLat: mapView.destLat
            destLon: mapView.destLon
            Component.onCompleted: update()
            onRouteReady: {
                mapView.distance = distance
                mapView.travelTime = travelTime
                mapView.routeKnown = true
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
        MouseArea { anchors.fill: parent; onClicked: mapView.action("detail") }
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
            Text {
                objectName: "mapDistance"
                text: mapView.routeKnown ? Math.round(mapView.distance / 1000) + " Km" : ""
                font: StyleDalven.fontText
            }
            Text {
                objectName: "mapDuration"
                text: mapView.routeKnown ? Format.formatDuration(Math.round(mapView.travelTime)) : ""
                font: StyleDalven.fontText
            }
            Text {
                width: parent.width
                text: "Vers : " + (mapView.loaded ? mapView.destination : "")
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
        order: mapView.order
        store: mapView.store
        loading: mapView.loading
        inMap: true
        onAction: mapView.action(name)
    }
}
