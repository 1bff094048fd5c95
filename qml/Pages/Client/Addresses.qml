import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The customer's favourite addresses.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Client/Addresses"

    function load() {
        store.currentUserAddresses.clear()
        cm.openThreadOne(Requests.get_addresses(store))
    }
}
