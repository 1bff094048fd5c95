import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The driver's preset addresses.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Addresses"

    function load() {
        store.addressesList.clear()
        cm.openThreadOne(Requests.get_driver_addresses_all(store))
    }
}
