import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The settings menu; it refreshes the driver's record and options.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Settings"

    function load() {
        cm.openThreadOne(Requests.get_driver_display(store))
        cm.openThreadOne(Requests.driver(store, store.driver_id, "fillCurrentDriver"))
        cm.openThreadTwo(Requests.driver_extra(store))
    }
}
