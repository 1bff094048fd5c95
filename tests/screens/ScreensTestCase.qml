import QtQuick 2.15
import QtTest 1.2

// A fresh main window per test with a signed-in driver and the recording
// `cm`. Order maps fetch no tiles (map_tile_host "none") and ask for no
// routes, so nothing leaves the machine.
TestCase {
    id: testCase

    property var window: null
    readonly property var store: window ? window.dataCore : null

    when: windowShown

    function init() {
        cm.reset()
        cm.settings = { map_routing: "off", map_tile_host: "none" }
        var component = Qt.createComponent("qrc:/main")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null, { width: 420, height: 800 })
        verify(window !== null, "the main window loads")
        var frames = { count: 0 }
        window.frameSwapped.connect(function () { frames.count++ })
        tryVerify(function () { return frames.count > 0 }, 5000, "the window shows a first frame")
        store.driver_id = "7"
        store.group = "3"
        store.setConnected(true)
        window.changePage("Dashboard", -1)
        tryVerify(function () { return find("pageLoader_Dashboard") && find("pageLoader_Dashboard").item !== null },
                  5000, "the dashboard loads")
        cm.reset()
    }

    function cleanup() {
        if (window) {
            window.close()
            window.destroy()
        }
        window = null
        wait(0)
    }

    function find(name, root) {
        return findChild(root || window.contentItem, name)
    }

    function item(name, root) {
        var found = null
        tryVerify(function () { found = find(name, root); return found !== null }, 3000, "item " + name + " exists")
        return found
    }

    // Taps an item once it shows; buttons take one click per second.
    function tap(target) {
        if (typeof target === "string")
            target = item(target)
        tryVerify(function () { return target.visible }, 2000, target.objectName + " is visible")
        tryVerify(function () { return target.canClick === undefined || target.canClick }, 2000)
        wait(300)
        // Alternate the spot so that two quick taps never make a double click.
        tapCount++
        mouseClick(target, target.width / 2 + (tapCount % 2 ? -6 : 6), target.height / 2)
    }
    property int tapCount: 0

    // The loaded page of the tab strip.
    function tabPage() {
        var loader = item("tabContentLoader")
        tryVerify(function () { return loader.status === 1 && loader.item !== null }, 5000, "the tab page loads")
        return loader.item
    }

    function requests(p) { return cm.requestsFor(p) }

    // Answers a request as the worker would: the fill function with JSON text.
    function answer(fill, data) {
        store[fill](JSON.stringify({ status: "200", data: data }))
        window.hideLoader()
    }

    function orderElement(id, extra) {
        var e = { idc: String(id), date: "12/12/2026", hour: "10:00", origin: "Gare " + id, dest: "Aéroport",
                  origin_lat: "48.85", origin_lon: "2.35", dest_lat: "48.72", dest_lon: "2.37",
                  firstname: "Jean", lastname: "Client" + id, civ: "M.", payment: "1", status: "incoming",
                  accepted: "7", obs: "" }
        for (var k in extra)
            e[k] = extra[k]
        return e
    }
}
