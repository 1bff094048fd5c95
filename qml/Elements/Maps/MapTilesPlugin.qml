import QtQuick 2.15
import QtLocation 5.15
import Qt.labs.platform 1.1 as Platform

// The tile source of every map. It never asks the network which providers
// exist, caches tiles in the application's own cache folder, and can be
// pointed at a tile server of our own with the setting "map_tile_host"
// (then use `customMapType`), which keeps maps usable without Internet access.
// The tile host "none" fetches nothing: markers and routes are drawn on a
// blank map by the "itemsoverlay" service (headless runs and tests).
Plugin {
    id: plugin

    readonly property string tileHost: cm.mapTileHost()
    readonly property bool tilesOff: tileHost === "none"
    readonly property string cacheDirectory: {
        var url = Platform.StandardPaths.writableLocation(Platform.StandardPaths.CacheLocation).toString()
        return url.replace(/^file:\/\//, "") + "/maptiles"
    }

    // The map type to show on `map`: the custom one when a tile host is set.
    function preferredMapType(map) {
        var types = map.supportedMapTypes
        if (tileHost !== "" && !tilesOff) {
            for (var i = 0; i < types.length; ++i) {
                if (types[i].style === MapType.CustomMap)
                    return types[i]
            }
        }
        return types.length > 0 ? types[0] : null
    }

    name: tilesOff ? "itemsoverlay" : "osm"
    PluginParameter { name: "osm.mapping.providersrepository.disabled"; value: true }
    PluginParameter { name: "osm.mapping.cache.directory"; value: plugin.cacheDirectory }
    PluginParameter { name: "osm.mapping.custom.host"; value: plugin.tileHost !== "" && !plugin.tilesOff ? plugin.tileHost : "http://127.0.0.1:9/" }
    PluginParameter { name: "osm.mapping.highdpi_tiles"; value: true }
}
