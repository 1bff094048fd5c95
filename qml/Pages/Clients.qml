import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The clients of the driver's group.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Clients"

    function load() {
        store.clientsList.clear()
        cm.openThreadOne(Requests.user_list(store))
    }
}
