import Elements.Shell 1.0
import "qrc:/js/Requests.js" as Requests

// The customer's bookings: the planned ones and the finished ones.
UnavailablePage {
    readonly property var store: main.dataCore

    pageName: "Client/OrderHistory"

    function load() {
        store.clientOrdersPrevuList.clear()
        cm.openThreadOne(Requests.get_prevu(store))
        store.clientOrdersFinishList.clear()
        cm.openThreadOne(Requests.get_termines(store))
    }
}
