import QtQuick 2.15
import QtTest 1.2

// A test case with a fresh main window per test and the recording `cm`.
// Maps never reach the network: tiles come from a dead loopback port and
// routes are not asked for.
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
        window = component.createObject(null)
        verify(window !== null, "the main window loads")
        window.pagesList = window.pagesList.concat(["TestProbe"])
        var frames = { count: 0 }
        window.frameSwapped.connect(function () { frames.count++ })
        tryVerify(function () { return frames.count > 0 }, 5000, "the window shows a first frame")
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

    function item(name) {
        var found = findChild(window.contentItem, name)
        verify(found !== null, "item " + name + " exists")
        return found
    }

    function page(name) {
        var loader = item("pageLoader_" + name)
        return loader.item
    }

    // Clicks an item once it shows and its overlay has finished sliding in.
    function tap(name) {
        tryVerify(function () { return findChild(window.contentItem, name) !== null }, 2000, name + " exists")
        var target = item(name)
        tryVerify(function () { return target.visible }, 2000, name + " is visible")
        wait(300)
        // A button takes one click per second: wait until it takes this one.
        tryVerify(function () { return target.canClick === undefined || target.canClick }, 2000)
        mouseClick(target)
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
}
