import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
import Style 1.0
import Elements.Maps 1.0

// The route of one order between two points, with start and end markers.
// The routing service is created only when it can answer; without it the
// markers stand at the two points.
Map {
    id: map

    property real originLat: 0
    property real originLon: 0
    property real destLat: 0
    property real destLon: 0
    readonly property bool routingEnabled: cm.getSetting("map_routing", "on") === "on"
                                           && main.dataCore.mapbox_key !== ""
    property var startCoordinate: QtPositioning.coordinate(originLat, originLon)
    property var endCoordinate: QtPositioning.coordinate(destLat, destLon)

    signal routeReady(real distance, real travelTime)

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
        fitTimer.restart()
    }

    Timer {
        id: fitTimer
        interval: 300
        onTriggered: map.fitViewportToMapItems()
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
                    if (status !== RouteModel.Ready || count === 0)
                        return
                    console.log("MODEL READY")
                    var path = get(0).path
                    if (path.length > 0) {
                        map.startCoordinate = path[0]
                        map.endCoordinate = path[path.length - 1]
                    }
                    map.routeReady(get(0).distance, get(0).travelTime)
                    fitTimer.restart()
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
        coordinate: map.startCoordinate
        anchorPoint.x: startMark.width / 2
        anchorPoint.y: startMark.height
        sourceItem: Image { id: startMark; width: 30; height: 30; source: "qrc:/images/pin-orange.png"; asynchronous: true }
    }
    MapQuickItem {
        coordinate: map.endCoordinate
        anchorPoint.x: endMark.width / 2
        anchorPoint.y: endMark.height
        sourceItem: Image { id: endMark; width: 30; height: 30; source: "qrc:/images/map-blue.png"; asynchronous: true }
    }
}
