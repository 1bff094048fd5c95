import QtQuick 2.15
import QtTest 1.2

// A test case with a fresh main window per test and the recording `cm`.
// Maps never reach the network: tiles come from a dead loopback port
// (map_tile_host "none") and routes are not asked for.
//
// signedInDriver: the window opens on `firstPage` with a signed-in driver,
// and what that asked of `cm` is forgotten before the test starts.
TestCase {
    id: testCase

    property var window: null
    readonly property var store: window ? window.dataCore : null

    // Properties of the window, e.g. { width: 420, height: 800 }.
    property var windowProperties: ({})
    // Pages of the test's own added to the window's table (e.g. a probe page).
    property var extraPages: []
    property bool signedInDriver: false
    property string firstPage: "Dashboard"

    when: windowShown

    function init() {
        cm.reset()
        cm.settings = { map_routing: "off", map_tile_host: "none" }
        var component = Qt.createComponent("qrc:/main")
        verify(component.status === Component.Ready, component.errorString())
        window = component.createObject(null, windowProperties)
        verify(window !== null, "the main window loads")
        if (extraPages.length > 0)
            window.pagesList = window.pagesList.concat(extraPages)
        var frames = { count: 0 }
        window.frameSwapped.connect(function () { frames.count++ })
        tryVerify(function () { return frames.count > 0 }, 5000, "the window shows a first frame")
        if (signedInDriver) {
            connectDriver()
            window.changePage(firstPage, -1)
            tryVerify(function () { return find("pageLoader_" + firstPage) && find("pageLoader_" + firstPage).item !== null },
                      5000, "the " + firstPage + " page loads")
            cm.reset()
        }
    }

    // Objects made with make() stand over the pages and go before the window.
    property var owned: []

    function make(component, properties) {
        var object = component.createObject(window.contentItem, properties || {})
        verify(object !== null, "the object is created")
        object.z = 500 // over the pages, as if it were part of the current one
        owned.push(object)
        return object
    }

    function cleanup() {
        owned.forEach(function (object) { object.destroy() })
        owned = []
        wait(0)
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

    // The item of that objectName, once it exists.
    function item(name, root) {
        var found = null
        tryVerify(function () { found = find(name, root); return found !== null }, 3000, "item " + name + " exists")
        return found
    }

    function page(name) {
        var loader = item("pageLoader_" + name)
        return loader.item
    }

    // The loaded page of the tab strip.
    function tabPage() {
        var loader = item("tabContentLoader")
        tryVerify(function () { return loader.status === 1 && loader.item !== null }, 5000, "the tab page loads")
        return loader.item
    }

    // Taps an item (or the item of that objectName) once it shows and its
    // overlay has finished sliding in; buttons take one click per second.
    function tap(target) {
        if (typeof target === "string")
            target = item(target)
        tryVerify(function () { return target.visible }, 2000, target.objectName + " is visible")
        wait(300)
        // On a loaded machine the slide may not be over yet: wait until the item stands still.
        var last = null
        tryVerify(function () {
            var p = target.mapToItem(null, 0, 0)
            var still = last !== null && p.x === last.x && p.y === last.y
            last = p
            return still
        }, 3000, target.objectName + " stands still")
        tryVerify(function () { return target.canClick === undefined || target.canClick }, 2000)
        scrollIntoView(target)
        // Alternate the spot so that two quick taps never make a double click.
        tapCount++
        var offset = Math.min(6, target.width / 4)
        mouseClick(target, target.width / 2 + (tapCount % 2 ? -offset : offset), target.height / 2)
    }
    property int tapCount: 0

    // Scrolls the views around an item until it shows, as a user would
    // before tapping it.
    function scrollIntoView(target) {
        for (var view = target.parent; view; view = view.parent) {
            if (view.contentItem === undefined || view.contentY === undefined || view.flickableDirection === undefined)
                continue
            var top = target.mapToItem(view.contentItem, 0, 0).y
            if (top + target.height > view.contentY + view.height)
                view.contentY = top + target.height - view.height
            else if (top < view.contentY)
                view.contentY = top
        }
        wait(0)
    }

    // Signs a driver in as the login check would.
    function connectDriver() {
        store.driver_id = "7"
        store.group = "3"
        store.setConnected(true)
    }

    function connectCustomer() {
        store.user_id = "9"
        store.setConnected(true)
    }

    function requests(p) { return cm.requestsFor(p) }
    function callCount(name) { return cm.callsNamed(name).length }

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
