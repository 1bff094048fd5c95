import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
import Style 1.0

// A route between two points with its start and end markers: the route card
// of the window and the order views use it. The routing service is created
// only when it can answer; without it the markers stand at the two points and
// routeUnavailable() is raised. update() asks for the route again.
Map {
    id: map

    property real originLat: 0
    property real originLon: 0
    property real destLat: 0
    property real destLon: 0
    // A car (the driver's picture, else a car icon) at the origin instead of the start pin.
    property bool showDriver: false
    property string imageDriver: ""
    // The device's own position.
    property bool showUser: false
    // Once the route is known the markers move to its first and last points.
    property bool marksOnRoute: true
    readonly property bool routingEnabled: cm.getSetting("map_routing", "on") === "on"
                                           && main.dataCore.mapbox_key !== ""
    property var startCoordinate: QtPositioning.coordinate(originLat, originLon)
    property var endCoordinate: QtPositioning.coordinate(destLat, destLon)

    signal routeReady(real distance, real travelTime)
    signal routeUnavailable()

    plugin: MapTilesPlugin { id: tiles }
    zoomLevel: 10
    copyrightsVisible: false
    center: QtPositioning.coordinate(originLat, originLon)

    onSupportedMapTypesChanged: {
        if (supportedMapTypes.length > 0)
            activeMapType = tiles.preferredMapType(map)
    }

    function update() {
        startCoordinate = QtPositioning.coordinate(originLat, originLon)
        endCoordinate = QtPositioning.coordinate(destLat, destLon)
        routeQuery.clearWaypoints()
        routeQuery.addWaypoint(startCoordinate)
        routeQuery.addWaypoint(endCoordinate)
        if (routeLoader.item)
            routeLoader.item.update()
        else
            routeUnavailable()
        fit()
        fitTimer.restart()
    }

    // Frames the two ends once the map has a size.
    function fit() {
        if (width > 0 && height > 0)
            fitViewportToMapItems([showDriver ? carItem : startItem, endItem])
    }
    onWidthChanged: fit()
    onHeightChanged: fit()
    onMapReadyChanged: fit()

    Timer {
        id: fitTimer
        interval: 300
        onTriggered: map.fit()
    }

    RouteQuery { id: routeQuery }

    Loader {
        id: routeLoader
        active: map.routingEnabled
        sourceComponent: Component {
            RouteModel {
                plugin: Plugin {
                    name: "mapbox"
                    PluginParameter { name: "mapbox.access_token"; value: main.dataCore.mapbox_key }
                }
                query: routeQuery
                autoUpdate: false
                onStatusChanged: {
                    if (status === RouteModel.Ready && count > 0) {
                        console.log("MODEL READY")
                        var path = get(0).path
                        if (map.marksOnRoute && path.length > 0) {
                            map.startCoordinate = path[0]
                            map.endCoordinate = path[path.length - 1]
                        }
                        map.routeReady(get(0).distance, get(0).travelTime)
                        fitTimer.restart()
                    } else if (status === RouteModel.Error || (status === RouteModel.Ready && count === 0)) {
                        map.routeUnavailable()
                    }
                }
            }
        }
    }

    MapItemView {
        model: routeLoader.item
        delegate: MapRoute {
            required property var routeData
            route: routeData
            line.color: StyleDalven.blue
            line.width: 5
            opacity: 0.8
        }
    }

    MapQuickItem {
        id: startItem
        visible: !map.showDriver
        coordinate: map.startCoordinate
        anchorPoint.x: startMark.width / 2
        anchorPoint.y: startMark.height
        sourceItem: Image { id: startMark; width: 30; height: 30; source: "qrc:/images/pin-orange.png"; asynchronous: true }
    }
    MapQuickItem {
        id: carItem
        visible: map.showDriver
        coordinate: QtPositioning.coordinate(map.originLat, map.originLon)
        anchorPoint.x: carMark.width / 2
        anchorPoint.y: carMark.height / 2
        sourceItem: Image {
            id: carMark
            width: 36
            height: 36
            source: map.imageDriver !== "" ? map.imageDriver : "qrc:/images/car-yellow.png"
            asynchronous: true
        }
    }
    MapQuickItem {
        id: endItem
        coordinate: map.endCoordinate
        anchorPoint.x: endMark.width / 2
        anchorPoint.y: endMark.height
        sourceItem: Image { id: endMark; width: 30; height: 30; source: "qrc:/images/map-blue.png"; asynchronous: true }
    }
    MapQuickItem {
        visible: map.showUser && (main.dataCore.currentLatitude !== 0 || main.dataCore.currentLongitude !== 0)
        coordinate: QtPositioning.coordinate(main.dataCore.currentLatitude, main.dataCore.currentLongitude)
        anchorPoint.x: userMark.width / 2
        anchorPoint.y: userMark.height / 2
        sourceItem: Image { id: userMark; width: 24; height: 24; source: "qrc:/images/user-position-yellow.png"; asynchronous: true }
    }
}
