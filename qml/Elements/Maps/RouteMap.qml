import QtQuick 2.15
import QtLocation 5.15
import QtPositioning 5.15
import Style 1.0

// The map of the route card: start, end, car and user markers and the route.
Map {
    id: map

    property Item card: null
    readonly property bool routingEnabled: cm.getSetting("map_routing", "on") === "on"
                                           && main.dataCore.mapbox_key !== ""

    plugin: MapTilesPlugin { id: tiles }
    zoomLevel: 11
    copyrightsVisible: false
    center: card ? QtPositioning.coordinate(card.originLat, card.originLon) : QtPositioning.coordinate(0, 0)

    onSupportedMapTypesChanged: {
        if (supportedMapTypes.length > 0)
            activeMapType = tiles.preferredMapType(map)
    }

    function updateRoute() {
        if (!card)
            return
        routeQuery.clearWaypoints()
        routeQuery.addWaypoint(QtPositioning.coordinate(card.originLat, card.originLon))
        routeQuery.addWaypoint(QtPositioning.coordinate(card.destLat, card.destLon))
        if (routeLoader.item)
            routeLoader.item.update()
        else
            card.routeUnavailable()
        fit()
    }

    // Frames the two ends once the map has a size.
    function fit() {
        if (width > 0 && height > 0 && card)
            fitViewportToMapItems([card.showDriver ? carItem : startItem, endItem])
    }
    onWidthChanged: fit()
    onHeightChanged: fit()
    onMapReadyChanged: fit()

    RouteQuery { id: routeQuery }

    // The routing service is created only when it can answer.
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
                    if (status === RouteModel.Ready && count > 0)
                        map.card.routeReady(get(0).distance, get(0).travelTime)
                    else if (status === RouteModel.Error || (status === RouteModel.Ready && count === 0))
                        map.card.routeUnavailable()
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
        visible: map.card && !map.card.showDriver
        coordinate: map.card ? QtPositioning.coordinate(map.card.originLat, map.card.originLon) : QtPositioning.coordinate()
        anchorPoint.x: startMark.width / 2
        anchorPoint.y: startMark.height
        sourceItem: Image { id: startMark; width: 30; height: 30; source: "qrc:/images/pin-orange.png"; asynchronous: true }
    }
    MapQuickItem {
        id: carItem
        visible: map.card && map.card.showDriver
        coordinate: map.card ? QtPositioning.coordinate(map.card.originLat, map.card.originLon) : QtPositioning.coordinate()
        anchorPoint.x: carMark.width / 2
        anchorPoint.y: carMark.height / 2
        sourceItem: Image {
            id: carMark
            width: 36
            height: 36
            source: map.card && map.card.imageDriver !== "" ? map.card.imageDriver : "qrc:/images/car-yellow.png"
            asynchronous: true
        }
    }
    MapQuickItem {
        id: endItem
        coordinate: map.card ? QtPositioning.coordinate(map.card.destLat, map.card.destLon) : QtPositioning.coordinate()
        anchorPoint.x: endMark.width / 2
        anchorPoint.y: endMark.height
        sourceItem: Image { id: endMark; width: 30; height: 30; source: "qrc:/images/map-blue.png"; asynchronous: true }
    }
    MapQuickItem {
        visible: main.dataCore.currentLatitude !== 0 || main.dataCore.currentLongitude !== 0
        coordinate: QtPositioning.coordinate(main.dataCore.currentLatitude, main.dataCore.currentLongitude)
        anchorPoint.x: userMark.width / 2
        anchorPoint.y: userMark.height / 2
        sourceItem: Image { id: userMark; width: 24; height: 24; source: "qrc:/images/user-position-yellow.png"; asynchronous: true }
    }
}
